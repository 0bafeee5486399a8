#include "picbasic/etiquettes_picbasic.h"

#include "model/texte.h"

#include <QDir>
#include <QHashFunctions>
#include <algorithm>

namespace vel {

bool estEtiquette(const QString &ligne) { return ligne.endsWith(u':'); }

void trierEtiquettes(QStringList &liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const QString &a, const QString &b) { return avantFrancais(a, b); });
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

CodesEtiquettes::CodesEtiquettes(const QStringList &lignes)
{
    const qsizetype n = lignes.size();
    const QStringView saut = u"\r\n";
    qsizetype taille = 0;
    for (const QString &l : lignes)
        taille += saut.size() + l.size();
    // The text as shown, every line after a line break: a code is one piece
    // of it. Upper-casing keeps every character's place: the lines' upper
    // case is the same pieces of one upper-cased copy.
    texte_.reserve(taille);
    debuts_.reserve(static_cast<size_t>(n) + 1);
    for (const QString &l : lignes) {
        debuts_.push_back(texte_.size());
        texte_.append(saut).append(l);
    }
    debuts_.push_back(texte_.size());
    majuscules_ = vel::majuscules(texte_);
    // From the last line up: where a code that starts on each line ends.
    finCode_.resize(static_cast<size_t>(n));
    for (qsizetype i = n - 1; i >= 0; --i)
        finCode_[static_cast<size_t>(i)] = majuscules(i).contains(u"RETURN") || i == n - 1
            ? i
            : finCode_[static_cast<size_t>(i + 1)];
    // Hashed by Qt, the lines are sorted as numbers; each text's lines stay
    // in file order.
    ordre_.resize(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        ordre_[static_cast<size_t>(i)] = {qHash(majuscules(i)), i};
    std::sort(ordre_.begin(), ordre_.end());
}

QStringView CodesEtiquettes::vue(const QString &entree) const
{
    // Reading down the file, a match starts a code that replaces the one
    // before, and the search goes on after that code's last line: a label
    // met inside a code is part of it.
    const size_t h = qHash(QStringView(entree));
    const auto [premier, dernier] = std::equal_range(ordre_.begin(), ordre_.end(), std::pair<size_t, qsizetype>(h, 0),
                                                     [](const auto &a, const auto &b) { return a.first < b.first; });
    qsizetype debut = -1, fin = -1;
    for (auto it = premier; it != dernier; ++it) {
        if (it->second <= fin || majuscules(it->second) != entree)
            continue;
        debut = it->second;
        fin = finCode_[static_cast<size_t>(debut)];
    }
    if (debut < 0)
        return {};
    const qsizetype de = debuts_[static_cast<size_t>(debut)];
    return QStringView(texte_).sliced(de, debuts_[static_cast<size_t>(fin) + 1] - de);
}

QString codeEtiquette(const QStringList &lignes, const QString &entree) { return CodesEtiquettes(lignes).code(entree); }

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
