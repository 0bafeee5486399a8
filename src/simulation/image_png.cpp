#include "simulation/image_png.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace vel {

QString nomImagePng(const QString &chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).suffix().isEmpty())
        return chemin;
    return chemin + QStringLiteral(".png");
}

bool enregistrerImagePng(const QImage &image, const QString &chemin)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || info.isSymLink() || (info.exists() && !info.isFile()))
        return false;
    // Encoded first, so that a picture that cannot be encoded touches no file.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&tampon, "PNG"))
        return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(octets) != octets.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace vel
