#include "simulation/lignes_trace.h"

#include <algorithm>

namespace vel {

namespace {

void nombre(QByteArray &sortie, float v)
{
    // Three decimals: a thousandth of a centimetre is below anything the
    // table shows, and the columns stay short.
    sortie += QByteArray::number(static_cast<double>(v), 'f', 3);
}

/// A field quoted when it holds a comma, a quote or a line break.
void champTexte(QByteArray &sortie, const QString &texte)
{
    const QByteArray octets = texte.toUtf8();
    if (!octets.contains(',') && !octets.contains('"') && !octets.contains('\n') && !octets.contains('\r')) {
        sortie += octets;
        return;
    }
    QByteArray double_ = octets;
    double_.replace("\"", "\"\"");
    sortie += '"' + double_ + '"';
}

} // namespace

QByteArray enteteTrace() { return QByteArrayLiteral("temps,robot,x,y,cap,action,code\r\n"); }

void ajouterLignesTrace(QByteArray &sortie, qint32 temps, int nbRobots, const EtatRobots &etat)
{
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i <= n; ++i) {
        sortie += QByteArray::number(temps);
        sortie += ',';
        sortie += QByteArray::number(i);
        sortie += ',';
        nombre(sortie, etat.X_Robot[i]);
        sortie += ',';
        nombre(sortie, etat.Y_Robot[i]);
        sortie += ',';
        nombre(sortie, etat.A_Robot[i]);
        sortie += ',';
        sortie += QByteArray::number(etat.Num_Action[i]);
        sortie += ',';
        champTexte(sortie, etat.Act_Encours[i].sansEspaces());
        sortie += "\r\n";
    }
}

} // namespace vel
