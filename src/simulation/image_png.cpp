#include "simulation/image_png.h"

#include <QBuffer>
#include <QFileInfo>

namespace vel {

QString nomImagePng(const QString &chemin)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).suffix().isEmpty())
        return chemin;
    return chemin + QStringLiteral(".png");
}

bool enregistrerImagePng(SystemeFichiers &systeme, const QImage &image, const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    // Encoded first, so that a picture that cannot be encoded touches no file.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&tampon, "PNG"))
        return false;
    // The file layer's atomic replace: never through a link, checked to the rename.
    auto ecriture = systeme.ouvrirEcriture(chemin);
    return ecriture && ecriture->ecrire(octets) && ecriture->vider() && ecriture->remplacer();
}

} // namespace vel
