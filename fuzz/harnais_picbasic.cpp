// libFuzzer harness for what the PICBASIC generation reads: the input
// bytes become one file beside fixed companions in a directory held in an
// in-memory file system (no disk: thousands of inputs a second), and one
// press of "Générer" (or the viewer's scan) runs on them through the same
// file system interface as on the disk. Afterwards the files must be what the press
// promises: refused, every file as it was and no target; written, the
// target is the start program followed by a whole subroutine.
//
// Built once per input, chosen by one of:
//   VELMORA_CIBLE_GENERATION  the generation file ("PourGenerer")
//   VELMORA_CIBLE_DEPART      the start program, with the menu ticked
//   VELMORA_CIBLE_ETIQUETTES  the file the viewer lists

#include "files/fichier_texte.h"
#include "files/lecteur_lignes.h"
#include "files/systeme_fichiers_memoire.h"
#include "picbasic/emetteur_picbasic.h"
#include "picbasic/etiquettes_picbasic.h"
#include "picbasic/generer_picbasic.h"
#include "model/texte.h"
#include "lignes_octets.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using namespace vel;

/// Answers the questions yes and no in turn, from the first byte.
class MessagesAlternes : public ServiceMessages {
public:
    explicit MessagesAlternes(bool premier) : oui_(premier) {}
    int informations = 0;
    int questions = 0;
    void information(const QString &) override { ++informations; }
    bool question(const QString &) override
    {
        ++questions;
        oui_ = !oui_;
        return !oui_;
    }
    void terminer() override {}

private:
    bool oui_;
};

SystemeFichiersMemoire *g_fs = nullptr;

[[noreturn]] void faute(const char *quoi, long valeur)
{
    std::fprintf(stderr, "invariant violé : %s (%ld)\n", quoi, valeur);
    std::abort();
}

QString chemin(const char *nom) { return QStringLiteral("/picbasic/") + QString::fromUtf8(nom); }

/// The bytes a file becomes when it is read line by line and each line
/// written back ended by CR LF: its own bytes, but for the line ends
/// (CR LF, LF or CR, and none after the last line), as every byte reads
/// back to itself in Windows-1252 (checked at start). Nothing when a line
/// or the file is longer than the readers take. Bytes already so are not copied.
std::optional<QByteArray> enCrLf(const QByteArray &octets)
{
    QByteArray r;
    bool propre = true;
    const bool lu = fuzz::pourChaqueLigne(octets, [&](const char *debut, qsizetype longueur, bool crlf) {
        if (propre && !crlf) {
            propre = false;
            r.reserve(octets.size() + (octets.constEnd() - debut) + 2);
            r.append(octets.constData(), debut - octets.constData());
        }
        if (!propre)
            r.append(debut, longueur).append("\r\n", 2);
    });
    if (!lu)
        return std::nullopt;
    return propre ? octets : r;
}

QByteArray lire(const QString &c)
{
    static const QByteArray absent("<absent>");
    return g_fs->octets(c).value_or(absent);
}

void ecrire(const QString &c, const QByteArray &octets) { g_fs->poserFichier(c, octets); }

// The bytes of lines, encoded here on their own, apart from the writer's:
// the lines joined (those of `suite` after), each ended by CR LF, and
// converted at once.
QByteArray lignes(const QStringList &l, const QStringList &suite = {})
{
    qsizetype taille = 0;
    for (const QStringList *liste : {&l, &suite})
        for (const QString &x : *liste)
            taille += x.size() + 2;
    QString texte;
    texte.reserve(taille);
    for (const QStringList *liste : {&l, &suite})
        for (const QString &x : *liste)
            texte.append(x).append(u"\r\n");
    return versWindows1252(texte);
}

/// Appends a line's bytes, encoded here on their own, and CR LF.
void ajouterLigne(QByteArray &octets, const QString &l)
{
    const qsizetype n = octets.size();
    if (!QtPrivate::isLatin1(l)) {
        octets.append(versWindows1252(l)).append("\r\n", 2);
        return;
    }
    // The toolkit's encoder, not a loop of ours: this runs for every byte.
    static QStringEncoder latin1(QStringConverter::Latin1);
    octets.resize(n + l.size() + 2);
    char *p = latin1.appendToBuffer(octets.data() + n, l);
    std::memcpy(p, "\r\n", 2);
}

/// The subroutine made from the generation file's bytes, cut into lines
/// here, apart from the product's reader, as its bytes; a line at fault is
/// one. `taille`: the room to take at once, what the target should hold of it.
[[maybe_unused]] QByteArray sousProgrammeRelu(const QByteArray &generation, const QString &nom, qsizetype taille)
{
    QByteArray octets;
    octets.reserve(std::max<qsizetype>(taille, 256));
    const RecepteurLignes ajouter = [&octets](const QString &l) { ajouterLigne(octets, l); };
    SousProgrammeEnFlux flux(nom);
    flux.debut(ajouter);
    QString l;
    const bool lu = fuzz::pourChaqueLigne(generation, [&](const char *debut, qsizetype longueur, bool) {
        depuisWindows1252(QByteArrayView(debut, longueur), l);
        flux.ligne(l, ajouter);
        if (flux.faute())
            faute("génération écrite malgré une ligne fautive", flux.faute()->numero);
    });
    if (!lu)
        faute("fichier illisible après la génération", 0);
    flux.fin(ajouter);
    return octets;
}

const QStringList DepartFixe{
    QStringLiteral("Const NUM_MENU_MAX = 1"), QStringLiteral("action_selectionnee:"),
    QStringLiteral("\tIf i_menu = 1 Then"),  QStringLiteral("\t\tDemande_Affichage = CHGT_AFFICHAGE"),
    QStringLiteral("\tEndif"),                QStringLiteral("affichage_menu:"),
    QStringLiteral("\tIf i_menu = 1 Then"),  QStringLiteral("\t\tAFF_CHAR = \"UN\""),
    QStringLiteral("\tEndif"),                QStringLiteral("TRAJECTOIRE:"),
    QStringLiteral("\tReturn"),
};
const QStringList GenerationFixe{QStringLiteral("# en-tête"), QStringLiteral("AVANCE:100"), QStringLiteral("DELAY :5"),
                                 QStringLiteral("CARREAUX:3")};

[[maybe_unused]] void presser(const uint8_t *data, size_t size)
{
    static const QString depart = chemin("depart.bas");
    static const QString generation = chemin("PourGenerer10.ini");
    static const QString cible = chemin("robot.bas");
    g_fs->supprimer(cible);
    const QByteArray entree(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The fixed companion's bytes are made once.
#if defined(VELMORA_CIBLE_GENERATION)
    static const QByteArray departFixe = lignes(DepartFixe);
    ecrire(depart, departFixe);
    ecrire(generation, entree);
#else
    static const QByteArray generationFixe = lignes(GenerationFixe);
    ecrire(depart, entree);
    ecrire(generation, generationFixe);
#endif
    const QByteArray departAvant = lire(depart);
    const QByteArray generationAvant = lire(generation);

    DemandeGeneration d;
    d.fichierDepart = depart;
    d.fichierGeneration = generation;
    d.fichierCible = cible;
    d.nomFonction = QStringLiteral("TRAJECTOIRE");
    d.menu = true;
    MessagesAlternes messages(size > 0 && (data[0] & 1));
    const IssueGeneration issue = genererPicbasic(*g_fs, messages, d);

    if (lire(generation) != generationAvant)
        faute("fichier de génération modifié", 0);
    if (issue == IssueGeneration::Refusee) {
        if (messages.informations != 1)
            faute("refus sans un message", messages.informations);
        if (lire(depart) != departAvant)
            faute("départ modifié par un refus", 0);
        if (g_fs->existe(cible))
            faute("cible écrite par un refus", 0);
        return;
    }
    if (messages.informations != 0)
        faute("message sur une génération écrite", messages.informations);
    // The start program as read back, each line ended by CR LF, from its
    // bytes: what a reading of its lines written out again gives.
    const auto departApres = g_fs->octets(depart);
    const auto departCrLf = departApres ? enCrLf(*departApres) : std::nullopt;
    if (!departCrLf)
        faute("fichier illisible après la génération", 0);
    // The generation file is as it was (checked above): a fixed one's
    // subroutine is made once, the input's again from its lines.
    const QByteArray ecrit = lire(cible);
#if defined(VELMORA_CIBLE_GENERATION)
    const QByteArray sousOctets = sousProgrammeRelu(generationAvant, d.nomFonction, ecrit.size() - departCrLf->size());
#else
    static const SousProgramme sous = sousProgrammeGenere(GenerationFixe, d.nomFonction);
    if (sous.faute)
        faute("génération écrite malgré une ligne fautive", sous.faute->numero);
    static const QByteArray sousOctets = lignes(sous.lignes);
#endif
    // The target's bytes are the start program's lines and the
    // subroutine's, each ended by CR LF, encoded here on their own: equal
    // bytes give back these very lines when read (every line is one that
    // was read, or the emitter's own text).
    const QByteArrayView vue(ecrit);
    if (vue.size() != departCrLf->size() + sousOctets.size() || !vue.startsWith(*departCrLf)
        || !vue.endsWith(sousOctets)) {
        const auto departLignes = g_fs->lireLignes(depart);
        const auto relu = g_fs->lireLignes(cible);
#if defined(VELMORA_CIBLE_GENERATION)
        const auto gen = g_fs->lireLignes(generation);
        const SousProgramme sous = sousProgrammeGenere(gen.value_or(QStringList()), d.nomFonction);
#endif
        if (!relu || !departLignes)
            faute("fichier illisible après la génération", 0);
        if (*relu != *departLignes + sous.lignes)
            faute("cible autre que départ + sous-programme", relu->size());
        faute("cible sans CR LF partout", 0);
    }
}

[[maybe_unused]] void scanner(const uint8_t *data, size_t size)
{
    static const QString fichier = chemin("vu.bas");
    ecrire(fichier, QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const LectureEtiquettes l = lireEtiquettes((*g_fs), fichier);
    const auto tout = (*g_fs).lireLignes(fichier);
    if (l.erreur || !tout)
        faute("fichier illisible", 0);
    if (l.etiquettes != etiquettes(*tout))
        faute("deux lectures, deux listes", l.etiquettes.size());
    const CodesEtiquettes codes(*tout);
    for (qsizetype i = 0; i < l.etiquettes.size() && i < 64; ++i) {
        const QString &e = l.etiquettes[i];
        if (!e.endsWith(u':') || majuscules(e) != e)
            faute("étiquette mal formée", i);
        // The code as a view of the scan's text: code() is that view copied.
        const QStringView code = codes.vue(e);
        if (!code.startsWith(QStringLiteral("\r\n")))
            faute("code qui ne commence pas par son étiquette", i);
        // Its first line alone, upper-cased into a buffer kept from label
        // to label.
        const qsizetype fin = code.indexOf(QStringLiteral("\r\n"), 2);
        static QString premiere;
        majuscules(QStringView(code).sliced(2, (fin < 0 ? code.size() : fin) - 2), premiere);
        if (premiere != e)
            faute("code qui ne commence pas par son étiquette", i);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The start program's read-back is worked out on its bytes: each one
    // must read back to itself.
    for (int b = 0; b < 256; ++b) {
        const QByteArray octet(1, static_cast<char>(b));
        if (versWindows1252(depuisWindows1252(octet)) != octet)
            faute("octet qui ne se relit pas", b);
    }
    g_fs = new SystemeFichiersMemoire;
    g_fs->creerRepertoire(QStringLiteral("/picbasic"));
    std::atexit([] { delete g_fs; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
#if defined(VELMORA_CIBLE_ETIQUETTES)
    scanner(data, size);
#elif defined(VELMORA_CIBLE_GENERATION) || defined(VELMORA_CIBLE_DEPART)
    presser(data, size);
#else
#error "choose the input with one of the VELMORA_CIBLE_* definitions"
#endif
    return 0;
}
