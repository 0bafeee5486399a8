#pragma once
// A move code: the move's name in upper case, cut or padded with spaces to
// exactly ten characters, compared character for character.

#include <QString>
#include <array>

namespace vel {

class CodeAction {
public:
    static constexpr int Longueur = 10;

    CodeAction() { c_.fill(u' '); }
    /// Cuts the text to ten characters or pads it with spaces (no case change).
    static CodeAction depuis(const QString &texte)
    {
        CodeAction code;
        for (int i = 0; i < Longueur && i < texte.size(); ++i)
            code.c_[i] = texte[i].unicode();
        return code;
    }

    QString texte() const
    {
        return QString(reinterpret_cast<const QChar *>(c_.data()), Longueur);
    }
    /// The code with leading and trailing spaces removed.
    QString sansEspaces() const { return texte().trimmed(); }
    bool estVide() const { return *this == CodeAction(); }

    friend bool operator==(const CodeAction &a, const CodeAction &b) { return a.c_ == b.c_; }
    friend bool operator!=(const CodeAction &a, const CodeAction &b) { return !(a == b); }

private:
    std::array<char16_t, Longueur> c_;
};

namespace codes {
inline const CodeAction Aucun = CodeAction();
inline const CodeAction Fin = CodeAction::depuis(QStringLiteral("FIN"));
inline const CodeAction Pause = CodeAction::depuis(QStringLiteral("PAUSE"));
inline const CodeAction Avance = CodeAction::depuis(QStringLiteral("AVANCE"));
inline const CodeAction Recule = CodeAction::depuis(QStringLiteral("RECULE"));
inline const CodeAction Droite = CodeAction::depuis(QStringLiteral("DROITE"));
inline const CodeAction Gauche = CodeAction::depuis(QStringLiteral("GAUCHE"));
inline const CodeAction VirAvDr = CodeAction::depuis(QStringLiteral("VIRAVDR"));
inline const CodeAction VirAvGa = CodeAction::depuis(QStringLiteral("VIRAVGA"));
inline const CodeAction VirArDr = CodeAction::depuis(QStringLiteral("VIRARDR"));
inline const CodeAction VirArGa = CodeAction::depuis(QStringLiteral("VIRARGA"));
inline const CodeAction BaliseDroite = CodeAction::depuis(QStringLiteral("BALISE DRO"));
inline const CodeAction BaliseGauche = CodeAction::depuis(QStringLiteral("BALISE GAU"));
inline const CodeAction BD = CodeAction::depuis(QStringLiteral("BD"));
inline const CodeAction BG = CodeAction::depuis(QStringLiteral("BG"));
inline const CodeAction Init = CodeAction::depuis(QStringLiteral("INIT"));
} // namespace codes

} // namespace vel
