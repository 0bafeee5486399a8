#include "picbasic/etiquettes_picbasic.h"

#include "model/texte.h"

#include <QDir>
#include <algorithm>

namespace vel {

bool estEtiquette(const QString &ligne) { return ligne.endsWith(u':'); }

void trierEtiquettes(QStringList &liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

QStringList etiquettes(const QStringList &lignes)
{
    QStringList r;
    for (const QString &l : lignes)
        if (estEtiquette(l))
            r << majuscules(l);
    trierEtiquettes(r);
    return r;
}

ScanEtiquettes::ScanEtiquettes(const QStringList &lignes) : lignes_(lignes)
{
    majuscules_.reserve(lignes.size());
    retour_.reserve(static_cast<size_t>(lignes.size()));
    for (const QString &l : lignes) {
        majuscules_ << majuscules(l);
        retour_.push_back(majuscules_.constLast().contains(u"RETURN"));
    }
}

QString ScanEtiquettes::code(const QString &entree) const
{
    // The span of the last occurrence first: a later one replaces the code
    // of an earlier one, and a label met inside a code is part of it. The
    // text is then made once, its size known.
    qsizetype debut = -1, fin = -1;
    for (qsizetype i = 0; i < lignes_.size(); ++i) {
        if (majuscules_[i] != entree)
            continue;
        debut = i;
        while (!retour_[static_cast<size_t>(i)] && i + 1 < lignes_.size())
            ++i;
        fin = i;
    }
    if (debut < 0)
        return {};
    const QStringView saut = u"\r\n";
    qsizetype taille = 0;
    for (qsizetype i = debut; i <= fin; ++i)
        taille += saut.size() + lignes_[i].size();
    QString code;
    code.reserve(taille);
    for (qsizetype i = debut; i <= fin; ++i)
        code.append(saut).append(lignes_[i]);
    return code;
}

QString codeEtiquette(const QStringList &lignes, const QString &entree) { return ScanEtiquettes(lignes).code(entree); }

LectureEtiquettes lireEtiquettes(SystemeFichiers &fichiers, const QString &chemin)
{
    LectureEtiquettes r;
    auto lecteur = fichiers.ouvrirLecture(chemin);
    if (!lecteur) {
        r.erreur = true;
        return r;
    }
    QString l;
    while (lecteur->lireLigne(l))
        if (estEtiquette(l))
            r.etiquettes << majuscules(l);
    r.erreur = lecteur->enErreur();
    trierEtiquettes(r.etiquettes);
    return r;
}

QString messageLectureEtiquettes(const QString &chemin)
{
    return QStringLiteral("Erreur lors de la lecture du fichier ") + QDir::toNativeSeparators(chemin);
}

} // namespace vel
