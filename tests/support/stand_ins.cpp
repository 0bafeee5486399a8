#include "support/stand_ins.h"

#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"

#include <QDir>
#include <QFile>

namespace vel::test {

QByteArray octetsFichier(const QString &chemin)
{
    QFile f(chemin);
    // The marker tells a file that cannot be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

Banc::Banc(SystemeFichiers &systeme)
{
    sim = std::make_unique<Simulateur>(dossier.path(), messages, minuterie, systeme);
    sim->brancherVue(&vue);
    sim->brancherPanneau(&panneau);
}

QString Banc::configuration(const QString &nom) const
{
    return QDir::toNativeSeparators(dossier.path() + QStringLiteral("/Configuration/") + nom);
}

void Banc::ecrire(const QString &nom, const QStringList &lignes) const
{
    QDir().mkpath(dossier.path() + QStringLiteral("/Configuration"));
    systemeFichiersReel().ecrireLignes(configuration(nom), lignes);
}

void Banc::demarrer() { sim->demarrer(); }

QString ProjetEnMemoire::configuration(const QString &nom) const
{
    return sim->fichiers().repertoireConfiguration() + u'/' + nom;
}

void ProjetEnMemoire::ecrire(const QString &nom, const QStringList &lignes)
{
    fs.creerRepertoire(sim->fichiers().repertoireConfiguration());
    fs.ecrireLignes(configuration(nom), lignes);
}

void ProjetEnMemoire::poser(const QString &nom, const QByteArray &octets) { fs.poserFichier(configuration(nom), octets); }

ProjetEnMemoire::ProjetEnMemoire(BornesLecture bornes) : fs(bornes)
{
    sim = std::make_unique<Simulateur>(QStringLiteral("/prog"), messages, minuterie, fs);
    sim->brancherVue(&vue);
    sim->brancherPanneau(&panneau);
}

} // namespace vel::test
