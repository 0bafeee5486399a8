#include "support/stand_ins.h"

#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"

#include <QDir>
#include <QFile>

namespace vel::test {

QByteArray octetsFichier(const QString &chemin)
{
    QFile f(chemin);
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

void Banc::demarrer()
{
    sim->Installe();
    sim->LoadGeneral();
    sim->LoadTable();
    sim->Init_Table();
    sim->Init_Robot();
    sim->Init_Jeu();
    sim->initDamier();
}

} // namespace vel::test
