#pragma once
// Saving the table as it is shown, as a PNG picture.

#include "files/systeme_fichiers.h"

#include <QImage>
#include <QString>

namespace vel {

/// The chosen name, with ".png" added when it has no other ending.
QString nomImagePng(const QString &chemin);

/// Writes the image as PNG, replacing the file whole (a failure leaves the
/// old file as it was). A link or anything but a regular file is refused.
/// True only when every write and the final rename succeeded.
bool enregistrerImagePng(SystemeFichiers &systeme, const QImage &image, const QString &chemin);

} // namespace vel
