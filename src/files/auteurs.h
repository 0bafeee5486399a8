#pragma once
// Contact addresses written into the header comment of every file the
// program creates.

#include <QString>

namespace vel {

inline const QString AdresseCourriel = QStringLiteral("equipe@velmora.example");
inline const QString SiteWeb = QStringLiteral("http://www.velmora.example");

} // namespace vel
