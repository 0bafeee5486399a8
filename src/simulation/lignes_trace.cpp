#include "simulation/lignes_trace.h"

#include <algorithm>

namespace vel {

namespace {

QString nombre(float v)
{
    // Three decimals: a thousandth of a centimetre is below anything the
    // table shows, and the columns stay short.
    return QString::number(static_cast<double>(v), 'f', 3);
}

/// A field quoted when it holds a comma or a quote.
QString champTexte(QString texte)
{
    if (!texte.contains(u',') && !texte.contains(u'"'))
        return texte;
    texte.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + texte + u'"';
}

} // namespace

QString enteteTrace() { return QStringLiteral("temps,robot,x,y,cap,action,code"); }

void ajouterLignesTrace(QStringList &lignes, qint32 temps, int nbRobots, const EtatRobots &etat)
{
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i <= n; ++i)
        lignes << QString::number(temps) + u',' + QString::number(i) + u',' + nombre(etat.X_Robot[i]) + u','
                + nombre(etat.Y_Robot[i]) + u',' + nombre(etat.A_Robot[i]) + u','
                + QString::number(etat.Num_Action[i]) + u',' + champTexte(etat.Act_Encours[i].sansEspaces());
}

} // namespace vel
