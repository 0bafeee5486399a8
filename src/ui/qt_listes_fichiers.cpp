/*
 * Fills three list widgets from the file system and keeps the full path of each drive and
 * directory entry as item data, apart from the text shown. Choosing a drive or opening a directory
 * ends in a changed() signal, which is where an owner can pass the new path on to the next list.
 * The file list emits no signal of its own here and is refilled by an explicit call with a
 * directory and a pattern.
 */
#include "ui/qt_listes_fichiers.h"

#include "model/texte.h"
#include "ui/qt_widgets.h"

#include <QApplication>
#include <QLayout>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

namespace vel {

namespace {

// The root stays first because the sort starts after it; the contains test keeps it from appearing
// twice when it is also among the mounted volumes.
QStringList racines()
{
    QStringList r{QDir::rootPath()};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString racine = v.rootPath();
        if (!r.contains(racine))
            r << racine;
    }
    std::sort(r.begin() + 1, r.end());
    return r;
}

/// The mounted volume that holds `chemin`: the longest root it starts with.
QString volumeDe(const QString &chemin, const QStringList &liste)
{
    const QString c = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
    QString meilleur = QDir::rootPath();
    for (const QString &r : liste) {
        // The added slash keeps /mnt/usb from claiming /mnt/usb2/x. The root is tested apart,
        // since "/" plus a slash would match no clean path.
        const bool dedans = r == QDir::rootPath() || c == r || c.startsWith(r + u'/');
        if (dedans && r.size() > meilleur.size())
            meilleur = r;
    }
    return meilleur;
}

} // namespace

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    for (const QString &r : racines())
        addItem(QDir::toNativeSeparators(r), r);
    const QString ici = volumeDe(QDir::currentPath(), racines());
    setCurrentIndex(std::max(0, findData(ici)));
    // Connected after the first selection, so building the list emits no changed().
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit changed(); });
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDrive(const QString &chemin)
{
    QStringList liste;
    // Searches the entries this list holds, not the volumes mounted now, so the root found is one
    // that can be selected.
    for (int i = 0; i < count(); ++i)
        liste << itemData(i).toString();
    const int i = findData(volumeDe(chemin, liste));
    if (i >= 0)
        setCurrentIndex(i);
}

DirList::DirList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The path is taken out of the item first: setPath refills the list, which deletes the
        // item.
        setPath(item->data(Qt::UserRole).toString());
    });
}

void DirList::setPath(const QString &chemin)
{
    QString c = QDir::cleanPath(QFileInfo(chemin.isEmpty() ? QDir::rootPath() : chemin).absoluteFilePath());
    // Climbs until a directory exists, at worst the root: a file's path opens the directory
    // holding it.
    while (!QFileInfo(c).isDir() && c != QDir::rootPath())
        c = QFileInfo(c).absolutePath();
    const bool change = c != chemin_;
    chemin_ = c;
    // The list is refilled even for the same path, and before changed(), so a handler finds path()
    // and the entries already up to date.
    rafraichir();
    if (change)
        emit changed();
}

void DirList::rafraichir()
{
    clear();
    const QIcon ouvert = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon ferme = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The parents, from the root down to the current directory.
    QStringList parents;
    // For /home/a this gives /, /home, /home/a. The second test also ends the loop on a path that
    // is its own parent.
    for (QString p = chemin_;; p = QFileInfo(p).absolutePath()) {
        parents.prepend(p);
        if (QFileInfo(p).isRoot() || p == QFileInfo(p).absolutePath())
            break;
    }
    int profondeur = 0;
    QListWidgetItem *courant = nullptr;
    for (const QString &p : parents) {
        const QString nom = QFileInfo(p).isRoot() ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        // Two spaces of indent per level; the full path goes in the item data, so opening an entry
        // never depends on its text.
        auto *item = new QListWidgetItem(ouvert, QString(2 * profondeur, u' ') + nom, this);
        item->setData(Qt::UserRole, p);
        courant = item;
        ++profondeur;
    }
    QStringList enfants = QDir(chemin_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    std::sort(enfants.begin(), enfants.end(), [](const QString &a, const QString &b) { return avantFrancais(a, b); });
    for (const QString &e : enfants) {
        auto *item = new QListWidgetItem(ferme, QString(2 * profondeur, u' ') + e, this);
        item->setData(Qt::UserRole, QDir(chemin_).filePath(e));
    }
    // The last parent added is the current directory itself, and the loop above adds at least one.
    setCurrentItem(courant);
}

FileList::FileList(SystemeFichiers &fichiers, QWidget *parent) : QListWidget(parent), fichiers_(fichiers) {}

void FileList::definir(const QString &repertoire, const QString &motif)
{
    repertoire_ = repertoire;
    motif_ = motif;
    QStringList noms;
    // "*.bas; *.txt" is two patterns once trimmed; a file matching both is listed once.
    for (const QString &m : motif.split(u';', Qt::SkipEmptyParts)) {
        const QString un = m.trimmed();
        if (un.isEmpty())
            continue;
        for (const QString &n : fichiers_.lister(repertoire, un))
            if (!noms.contains(n))
                noms << n;
    }
    std::sort(noms.begin(), noms.end(), [](const QString &a, const QString &b) { return avantFrancais(a, b); });
    clear();
    addItems(noms);
    setCurrentRow(-1);
}

QString FileList::fileName() const
{
    const QList<QListWidgetItem *> choisis = selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->text();
}

bool FileList::selectionner(const QString &nom)
{
    const QList<QListWidgetItem *> trouves = findItems(nom, Qt::MatchExactly);
    if (trouves.isEmpty())
        return false;
    setCurrentItem(trouves.first());
    trouves.first()->setSelected(true);
    return true;
}

void fixerTailleClient(QWidget *fenetre, double largeurTwips, double hauteurTwips)
{
    // Without a layout the size is invalid (-1 by -1), so the designed size wins both comparisons.
    const QSize besoin = fenetre->layout() ? fenetre->layout()->minimumSize() : QSize();
    fenetre->setFixedSize(std::max(twips(largeurTwips), besoin.width()), std::max(twips(hauteurTwips), besoin.height()));
}

} // namespace vel
