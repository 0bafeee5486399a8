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

QString codeEtiquette(const QStringList &lignes, const QString &entree)
{
    const QString saut = QStringLiteral("\r\n");
    QString code;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (majuscules(lignes[i]) != entree)
            continue;
        code = saut + lignes[i];
        if (majuscules(lignes[i]).contains(u"RETURN"))
            continue;
        while (++i < lignes.size()) {
            code += saut + lignes[i];
            if (majuscules(lignes[i]).contains(u"RETURN"))
                break;
        }
    }
    return code;
}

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
