#pragma once

#include "files/lecteur_decoupe.h"

#include <QByteArray>

namespace vel {

/// Hands the bytes out in pieces of 64 KiB, as the disk does.
class LecteurMemoire : public LecteurDecoupe {
public:
    LecteurMemoire(QByteArray octets, BornesLecture bornes) : LecteurDecoupe(bornes), octets_(std::move(octets)) {}

protected:
    qint64 lireMorceau(const char *&octets) override;

private:
    QByteArray octets_;
    qint64 pos_ = 0;
};

} // namespace vel
