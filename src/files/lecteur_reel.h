#pragma once

#include "files/lecteur_decoupe.h"

namespace vel {

/// Reads an open file of the disk in pieces of 64 KiB; closes it at the end.
class LecteurReel : public LecteurDecoupe {
public:
    LecteurReel(int fd, BornesLecture bornes) : LecteurDecoupe(bornes), fd_(fd) {}
    ~LecteurReel() override;

protected:
    qint64 lireMorceau(const char *&octets) override;

private:
    int fd_;
    char tampon_[64 * 1024];
};

} // namespace vel
