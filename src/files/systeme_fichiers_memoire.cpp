#include "files/systeme_fichiers_memoire.h"

#include "files/ecriture_memoire.h"
#include "files/lecteur_memoire.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include <unistd.h>

namespace vel {

namespace {

/// True when cleaning the path would give it back as it is: no empty
/// part (a doubled or final "/"), no "." nor "..". The paths the program
/// builds are all of this kind, and are then used without a copy.
bool dejaPropre(QStringView c)
{
    // A few of Qt's searches rather than a loop over the characters: this
    // runs for every path. A name that merely starts with a dot is cleaned
    // all the same.
    return !c.isEmpty() && !c.startsWith(u'.') && !c.endsWith(u'/') && !c.contains(u"/.") && !c.contains(u"//")
        && !c.contains(u'\\');
}

} // namespace

QString SystemeFichiersMemoire::cle(const QString &chemin)
{
    if (dejaPropre(chemin))
        return chemin;
    return QDir::cleanPath(QDir::fromNativeSeparators(chemin));
}

QString SystemeFichiersMemoire::parent(const QString &cle)
{
    // Every write asks for its directory: no copy of the key's start, which
    // outlives the answer wherever it is used. What keeps one (an entry, a
    // failure's path) takes its own copy.
    const qsizetype barre = cle.lastIndexOf(u'/');
    if (barre < 0)
        return QStringLiteral(".");
    return barre == 0 ? QStringLiteral("/") : QString::fromRawData(cle.constData(), barre);
}

QString SystemeFichiersMemoire::possede(const QString &texte)
{
    return texte.data_ptr().isMutable() ? texte : QString(texte.constData(), texte.size());
}

const SystemeFichiersMemoire::Entree *SystemeFichiersMemoire::trouver(const QString &chemin) const
{
    auto it = entrees_.constFind(cle(chemin));
    return it == entrees_.constEnd() ? nullptr : &*it;
}

const SystemeFichiersMemoire::Entree *SystemeFichiersMemoire::suivre(const QString &chemin) const
{
    const Entree *e = trouver(chemin);
    // A loop of links ends like a missing target.
    for (int saut = 0; e && e->genre == Genre::Lien && saut < 40; ++saut) {
        const QString cible = QString::fromUtf8(e->octets);
        e = trouver(cible.startsWith(u'/') ? cible : parent(cle(chemin)) + u'/' + cible);
    }
    return e && e->genre == Genre::Lien ? nullptr : e;
}

bool SystemeFichiersMemoire::remplacable(const QString &c)
{
    // The key and its parent are clean already: one look-up each.
    using G = EchecEcriture::Genre;
    const auto fin = entrees_.constEnd();
    if (const auto e = entrees_.constFind(c); e != fin) {
        if (e->genre != Genre::Fichier) {
            noterEchec(e->genre == Genre::Lien ? G::Lien : e->genre == Genre::Repertoire ? G::Repertoire : G::PasUnFichier, c);
            return false;
        }
        if (e->lectureSeule) {
            noterEchec(G::PermissionFichier, c);
            return false;
        }
    }
    const QString dossier = parent(c);
    const auto d = entrees_.constFind(dossier);
    const bool racine = dossier == QLatin1String("/") || dossier == QLatin1String(".");
    if (!racine && (d == fin || d->genre != Genre::Repertoire)) {
        noterEchec(G::RepertoireAbsent, possede(dossier));
        return false;
    }
    if (d != fin && d->lectureSeule) {
        noterEchec(G::PermissionRepertoire, possede(dossier));
        return false;
    }
    return true;
}

SystemeFichiersMemoire::Entree &SystemeFichiersMemoire::inserer(const QString &cle, Entree entree)
{
    if (cle.contains(u"~velmora-"))
        nomsTemporaires_ = true;
    // One look-up: a new key first gets an empty entry. The journal shares
    // the key and the bytes replaced: no copy.
    const QString k = possede(cle);
    const qsizetype avant = entrees_.size();
    Entree &e = entrees_[k];
    if (marque_)
        marque_->journal.push_back({k, entrees_.size() == avant ? std::optional<Entree>(std::move(e)) : std::nullopt});
    e = std::move(entree);
    return e;
}

void SystemeFichiersMemoire::noterAvant(QHash<QString, Entree>::const_iterator it)
{
    if (marque_)
        marque_->journal.push_back({it.key(), *it});
}

void SystemeFichiersMemoire::marquer()
{
    if (!marque_)
        marque_ = Marque{};
    marque_->journal.clear();
    marque_->prochainTemporaire = prochainTemporaire_;
    marque_->nomsTemporaires = nomsTemporaires_;
    marque_->echec = echec_;
}

void SystemeFichiersMemoire::revenirALaMarque()
{
    if (!marque_)
        return;
    // Backwards: a key changed twice ends as it was before the first change.
    std::vector<Avant> &journal = marque_->journal;
    for (auto a = journal.rbegin(); a != journal.rend(); ++a) {
        if (a->entree)
            entrees_.insert(a->cle, std::move(*a->entree));
        else
            entrees_.remove(a->cle);
    }
    journal.clear();
    prochainTemporaire_ = marque_->prochainTemporaire;
    nomsTemporaires_ = marque_->nomsTemporaires;
    echec_ = marque_->echec;
}

bool SystemeFichiersMemoire::repertoireExiste(const QString &c) const
{
    if (c == QLatin1String("/") || c == QLatin1String("."))
        return true;
    auto it = entrees_.constFind(c);
    return it != entrees_.constEnd() && it->genre == Genre::Repertoire;
}

void SystemeFichiersMemoire::poserFichier(const QString &chemin, const QByteArray &octets)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    inserer(c, Entree{Genre::Fichier, octets});
}

void SystemeFichiersMemoire::poserSpecial(const QString &chemin)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    inserer(c, Entree{Genre::Special, {}});
}

void SystemeFichiersMemoire::poserLien(const QString &chemin, const QString &cible)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    inserer(c, Entree{Genre::Lien, cible.toUtf8()});
}

void SystemeFichiersMemoire::poserLectureSeule(const QString &chemin)
{
    auto it = entrees_.find(cle(chemin));
    if (it != entrees_.end()) {
        noterAvant(it);
        it->lectureSeule = true;
    }
}

std::optional<QByteArray> SystemeFichiersMemoire::octets(const QString &chemin) const
{
    const Entree *e = trouver(chemin);
    if (!e || e->genre != Genre::Fichier)
        return std::nullopt;
    return e->octets;
}

QStringList SystemeFichiersMemoire::chemins() const
{
    QStringList r = entrees_.keys();
    r.sort();
    return r;
}

std::unique_ptr<LecteurLignes> SystemeFichiersMemoire::ouvrirLecture(const QString &chemin)
{
    const Entree *e = suivre(chemin);
    if (!e || e->genre != Genre::Fichier)
        return nullptr;
    return std::make_unique<LecteurMemoire>(e->octets, bornes_);
}

EchecEcriture SystemeFichiersMemoire::refusRemplacement(const QString &chemin)
{
    const EchecEcriture avant = echec_;
    echec_ = {};
    remplacable(cle(chemin));
    const EchecEcriture r = echec_;
    echec_ = avant;
    return r;
}

std::unique_ptr<EcritureFichier> SystemeFichiersMemoire::ouvrirEcriture(const QString &chemin)
{
    echec_ = {};
    const QString c = cle(chemin);
    if (!remplacable(c))
        return nullptr;
    if (nomsTemporaires_)
        nettoyerTemporaires(parent(c));
    return std::make_unique<EcritureMemoire>(*this, c);
}

bool SystemeFichiersMemoire::ajouterLignes(const QString &chemin, const QStringList &lignes)
{
    echec_ = {};
    const QString c = cle(chemin);
    if (!remplacable(c))
        return false;
    auto it = entrees_.find(c);
    Entree *e = nullptr;
    if (it == entrees_.end()) {
        e = &inserer(c, Entree{});
    } else {
        noterAvant(it);
        e = &*it;
    }
    e->octets += octetsLignes(lignes);
    return true;
}

bool SystemeFichiersMemoire::existe(const QString &chemin) { return trouver(chemin) != nullptr; }

bool SystemeFichiersMemoire::estFichier(const QString &chemin)
{
    const Entree *e = trouver(chemin);
    return e && e->genre == Genre::Fichier;
}

bool SystemeFichiersMemoire::memeFichier(const QString &a, const QString &b) { return cle(a) == cle(b); }

bool SystemeFichiersMemoire::copier(const QString &source, const QString &destination)
{
    echec_ = {};
    const Entree *e = suivre(source);
    if (!e || e->genre != Genre::Fichier || existe(destination)) {
        noterEchec(EchecEcriture::Genre::Autre, destination);
        return false;
    }
    const auto o = std::optional<QByteArray>(e->octets);
    auto ecriture = ouvrirEcriture(destination);
    return ecriture && ecriture->ecrire(*o) && ecriture->vider() && ecriture->remplacer();
}

bool SystemeFichiersMemoire::supprimer(const QString &chemin)
{
    const QString c = cle(chemin);
    auto it = entrees_.find(c);
    if (it == entrees_.end() || it->genre == Genre::Repertoire)
        return false;
    noterAvant(it);
    entrees_.erase(it);
    return true;
}

bool SystemeFichiersMemoire::creerRepertoire(const QString &chemin)
{
    const QString c = cle(chemin);
    if (repertoireExiste(c))
        return true;
    if (entrees_.contains(c) || !creerRepertoire(parent(c)))
        return false;
    inserer(c, Entree{Genre::Repertoire, {}});
    return true;
}

namespace {

/// The compiled form of a name pattern. Finding a project's files lists
/// Configuration with the same few patterns again and again, and compiling
/// one costs far more than matching a directory's names with it.
const QRegularExpression &filtreMotif(const QString &motif)
{
    static QHash<QString, QRegularExpression> filtres;
    auto it = filtres.constFind(motif);
    if (it != filtres.constEnd())
        return *it;
    if (filtres.size() >= 64)
        filtres.clear();
    return *filtres.insert(motif, QRegularExpression(QRegularExpression::wildcardToRegularExpression(motif),
                                                     QRegularExpression::CaseInsensitiveOption));
}

/// For "*" and a tail of plain ASCII (what finding a project's files asks),
/// the ending compared without the regular expression: none of the tail's
/// characters has a case partner outside ASCII ("k" and "s" have, so they
/// take the regular expression), so the two agree.
std::optional<QString> finSimple(const QString &m)
{
    if (!m.startsWith(u'*'))
        return std::nullopt;
    const QString fin = m.mid(1);
    for (QChar c : fin) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f || QStringView(u"*?[]\\/kKsS").contains(c))
            return std::nullopt;
    }
    return fin;
}

/// Whether the name ends with the ASCII tail, ASCII letter case ignored.
bool finAscii(QStringView nom, const QString &fin)
{
    if (nom.size() < fin.size())
        return false;
    const qsizetype debut = nom.size() - fin.size();
    for (qsizetype i = 0; i < fin.size(); ++i) {
        const char16_t a = nom[debut + i].unicode(), b = fin[i].unicode();
        const auto minuscule = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (a != b && (a >= 0x80 || minuscule(a) != minuscule(b)))
            return false;
    }
    return true;
}

} // namespace

QStringList SystemeFichiersMemoire::lister(const QString &repertoire, const QString &motif)
{
    const QString r = cle(repertoire);
    const QString m = motifLu(motif);
    const std::optional<QString> fin = finSimple(m);
    static const QRegularExpression aucun;
    const QRegularExpression &filtre = fin ? aucun : filtreMotif(m);
    QStringList noms;
    for (auto it = entrees_.cbegin(); it != entrees_.cend(); ++it) {
        if (it->genre != Genre::Fichier && it->genre != Genre::Lien)
            continue;
        // The parent compared in place: most entries lie elsewhere.
        const QString &c = it.key();
        const qsizetype barre = c.lastIndexOf(u'/');
        const QStringView parentCle = barre < 0 ? QStringView(u".") : barre == 0 ? QStringView(u"/") : QStringView(c).left(barre);
        if (parentCle != r)
            continue;
        if (it->genre == Genre::Lien) {
            const Entree *e = suivre(c);
            if (!e || e->genre != Genre::Fichier)
                continue;
        }
        const qsizetype debut = r.size() + (r.endsWith(u'/') ? 0 : 1);
        if (fin ? finAscii(QStringView(c).mid(debut), *fin) : filtre.match(c.mid(debut)).hasMatch())
            noms << c.mid(debut);
    }
    // Stable: names equal but for the letter case keep one order, whatever
    // the pattern that listed them.
    std::stable_sort(noms.begin(), noms.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return noms;
}

QString SystemeFichiersMemoire::creerFichierTemporaire(const QString &repertoire)
{
    const QString r = cle(repertoire);
    if (!repertoireExiste(r))
        return {};
    const QString c = r + u'/' + nomTemporaire(::getpid(), QStringLiteral("%1").arg(prochainTemporaire_++, 6, 10, QChar(u'0')));
    inserer(c, Entree{});
    return c;
}

void SystemeFichiersMemoire::nettoyerTemporaires(const QString &repertoire)
{
    // Every write starts here: without a name of ours anywhere there is
    // nothing to look for.
    if (!nomsTemporaires_)
        return;
    // Nothing runs in memory but ourselves: any other process's file is stale.
    const QString r = cle(repertoire);
    const QString prefixe = r + QStringLiteral("/~velmora-");
    for (auto it = entrees_.begin(); it != entrees_.end();) {
        // Only a name of ours, directly in the directory, goes to the pattern.
        const QString &c = it.key();
        bool perime = false;
        if (it->genre == Genre::Fichier && c.startsWith(prefixe) && parent(c) == r) {
            const auto pid = pidTemporaire(c.mid(r.size() + 1));
            perime = pid && *pid != ::getpid();
        }
        if (perime) {
            noterAvant(it);
            it = entrees_.erase(it);
        }
        else
            ++it;
    }
}

} // namespace vel
