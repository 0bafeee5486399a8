/*
 * Turns a progress unit into display text, returned by reference to strings built on the first
 * call.
 */
#include "model/code_action.h"

namespace vel {

const QString &texteUnite(UniteAction u)
{
    static const QString ms = QStringLiteral("ms");
    static const QString cm = QStringLiteral("cm");
    static const QString degre = QStringLiteral("°");
    // Static too, since the reference returned must outlive the call.
    static const QString aucune;
    switch (u) {
    case UniteAction::Millisecondes:
        return ms;
    case UniteAction::Centimetres:
        return cm;
    case UniteAction::Degres:
        return degre;
    case UniteAction::Aucune:
        break;
    }
    return aucune;
}

} // namespace vel
