#include "files/systeme_fichiers.h"

#include "files/fichier_texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vel {

std::optional<QStringList> SystemeFichiers::lireLignes(const QString &chemin)
{
    auto lecteur = ouvrirLecture(chemin);
    if (!lecteur)
        return std::nullopt;
    QStringList lignes;
    QString ligne;
    while (lecteur->lireLigne(ligne))
        lignes.append(ligne);
    if (lecteur->enErreur())
        return std::nullopt;
    return lignes;
}

namespace {

class LecteurListe : public LecteurLignes {
public:
    explicit LecteurListe(QStringList lignes) : lignes_(std::move(lignes)) {}
    bool lireLigne(QString &ligne) override
    {
        if (suivante_ >= lignes_.size())
            return false;
        ligne = lignes_[suivante_++];
        return true;
    }
    bool enErreur() const override { return false; }

private:
    QStringList lignes_;
    qsizetype suivante_ = 0;
};

class SystemeReel : public SystemeFichiers {
public:
    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override
    {
        auto lignes = vel::lireLignes(chemin);
        if (!lignes)
            return nullptr;
        return std::make_unique<LecteurListe>(std::move(*lignes));
    }
    bool ecrireLignes(const QString &chemin, const QStringList &lignes) override
    {
        return vel::ecrireLignes(chemin, lignes);
    }
    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        for (const QString &l : lignes) {
            QByteArray octets = versWindows1252(l);
            octets.append("\r\n");
            if (f.write(octets) != octets.size())
                return false;
        }
        return f.flush();
    }
    bool existe(const QString &chemin) override
    {
        QFileInfo fi(chemin);
        return fi.exists() || fi.isSymLink();
    }
    bool estFichier(const QString &chemin) override
    {
        QFileInfo fi(chemin);
        return fi.isFile() && !fi.isSymLink();
    }
    bool copier(const QString &source, const QString &destination) override
    {
        return QFile::copy(source, destination);
    }
    bool supprimer(const QString &chemin) override { return QFile::remove(chemin); }
    bool creerRepertoire(const QString &chemin) override { return QDir().mkpath(chemin); }
    QStringList lister(const QString &repertoire, const QString &motif) override
    {
        QDir d(repertoire);
        d.setNameFilters({motif});
        d.setFilter(QDir::Files | QDir::NoSymLinks);
        d.setSorting(QDir::Name | QDir::IgnoreCase);
        return d.entryList();
    }
    QString creerFichierTemporaire(const QString &repertoire) override
    {
        QTemporaryFile f(QDir(repertoire).filePath(QStringLiteral("velmora-XXXXXX.tmp")));
        f.setAutoRemove(false);
        if (!f.open())
            return {};
        return f.fileName();
    }
};

} // namespace

SystemeFichiers &systemeFichiersReel()
{
    static SystemeReel reel;
    return reel;
}

} // namespace vel
