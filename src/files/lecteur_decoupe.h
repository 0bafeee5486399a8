#pragma once

#include "files/lecteur_lignes.h"

#include <QByteArray>
#include <QString>

namespace vel {

/// Cuts bytes into lines, one at a time, from a source read in pieces;
/// only the line under way is held. Beyond a bound it stops in error.
class LecteurDecoupe : public LecteurLignes {
public:
    explicit LecteurDecoupe(BornesLecture bornes) : bornes_(bornes) {}

    bool lireLigne(QString &ligne) override;
    bool enErreur() const override { return erreur_; }
    QString raisonErreur() const override;
    QByteArray finDeLigne() const override;
    QByteArrayView octetsLigne() const override { return octets_; }

protected:
    /// The next piece of the source: its length, 0 at its end, -1 on an
    /// error. The bytes stay valid until the next call.
    virtual qint64 lireMorceau(const char *&octets) = 0;

private:
    bool remplir();
    /// Where the next CR or LF of the piece lies (its size when none).
    qsizetype prochaineFin();

    BornesLecture bornes_;
    const char *morceau_ = nullptr;
    qsizetype pos_ = 0;
    qsizetype taille_ = 0;
    qsizetype lf_ = -1, cr_ = -1;   // in the piece; -1: not searched yet
    qint64 total_ = 0;
    QByteArray courante_;
    QByteArrayView octets_;   // the last line's, in the piece or in courante_
    enum class FinLigne { CRLF, LF, CR, Aucune };
    FinLigne fin_ligne_ = FinLigne::CRLF;
    qint64 lignes_ = 0;   // lines handed out
    bool ligneTropLongue_ = false;
    bool depasse_ = false;
    bool fin_ = false;
    bool erreur_ = false;
};

} // namespace vel
