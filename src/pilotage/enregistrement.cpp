/*
 * Turns remote-control moves into rows of a byte table, and writes trajectory and generation files
 * from what was recorded. One rule table, looked up by move text, decides the code, the boxes read
 * and whether a tile-count row follows, so checking, counting and recording agree. Callers check
 * the values and the room first, then record, which advances the row counter. Marked robots wait
 * until SauvRobot asks about each one; it builds the lines in memory and sends them to the
 * file-system interface. The generation file is built from the table alone, up to its first zero
 * code.
 */
#include "pilotage/enregistrement.h"

#include "files/auteurs.h"
#include "model/texte.h"
#include "play_area/orientation_table.h"

#include <QDir>
#include <cmath>

namespace vel {

namespace {

// These values go in column 0 of a table row. None may be 0, which marks the end of the recording,
// and the four curve codes must stay contiguous because lignesGeneration recognises them by the
// range 5 to 8.
enum CodeGeneration : std::uint8_t {
    GenAvance = 1,
    GenRecule = 2,
    GenGauche = 3,
    GenDroite = 4,
    GenVirAvGa = 5,
    GenVirAvDr = 6,
    GenVirArGa = 7,
    GenVirArDr = 8,
    GenPause = 9,
    GenBaliseDroite = 10,
    GenBaliseGauche = 11,
    GenCarreaux = 12,
};

/// How a move text of the remote control is recorded: its code and which
/// boxes fill columns 1 and 2.
struct Regle {
    const char16_t *act;
    std::uint8_t code;
    // For CmDegre the row holds centimetres in column 1 and degrees in column 2. Cm and Degre both
    // use column 1 alone, so the code in column 0 tells which unit it holds.
    enum Colonnes { Aucune, Degre, Cm, CmDegre } colonnes;
    bool carreaux;   // followed by the tile count when the grid is used
};

constexpr Regle Regles[] = {
    {u"DROITE", GenDroite, Regle::Degre, true},
    {u"GAUCHE", GenGauche, Regle::Degre, true},
    {u"AVANCE", GenAvance, Regle::Cm, true},
    {u"RECULE", GenRecule, Regle::Cm, true},
    {u"VIRAVDR", GenVirAvDr, Regle::CmDegre, true},
    {u"VIRAVGA", GenVirAvGa, Regle::CmDegre, true},
    {u"VIRARDR", GenVirArDr, Regle::CmDegre, true},
    {u"VIRARGA", GenVirArGa, Regle::CmDegre, true},
    {u"PAUSE", GenPause, Regle::Cm, false},
    {u"BALISE DROITE", GenBaliseDroite, Regle::Aucune, true},
    {u"BALISE GAUCHE", GenBaliseGauche, Regle::Aucune, true},
};

// The comparison is exact and case-sensitive, so "avance" finds no rule. Callers must handle the
// null result.
const Regle *regle(const QString &Act)
{
    for (const Regle &r : Regles)
        if (Act == QStringView(r.act))
            return &r;
    return nullptr;
}

// Throws where octetGeneration returns nothing. Values are expected to have passed
// refusValeursGeneration, which explains a refusal to the user instead.
std::uint8_t octet(const QString &texte)
{
    auto v = octetGeneration(texte);
    if (!v)
        throw ErreurDepassement();
    return *v;
}

/// Pieces of a line joined in one string, a number written in place: the
/// recordings' lines are made by the thousand.
class Ligne {
public:
    explicit Ligne(qsizetype taille) { t_.reserve(taille); }
    Ligne &operator<<(QStringView morceau)
    {
        t_.append(morceau);
        return *this;
    }
    Ligne &operator<<(QChar c)
    {
        t_.append(c);
        return *this;
    }
    Ligne &nombre(long long v)
    {
        t_.append(Chiffres(v).vue());
        return *this;
    }
    Ligne &flottant(float v)
    {
        ajouterTexteFloat(t_, v);
        return *this;
    }
    Ligne &reel(double v)
    {
        ajouterTexteDouble(t_, v);
        return *this;
    }
    // Callable only on an rvalue: the text is moved out, hence the std::move at each use of a
    // named Ligne, which must not be read afterwards.
    operator QString() && { return std::move(t_); }

private:
    QString t_;
};

/// The three header lines naming the file and its makers, then the empty
/// line, in a list with room for `lignes` lines. The file is named
/// "<projet><suite><numero>.ini", the number when there is one.
QStringList entete(const QString &projet, QStringView suite, std::optional<int> numero, qsizetype lignes)
{
    static const QString site = QStringLiteral("# Site : ") + SiteWeb;
    QStringList l;
    l.reserve(lignes);
    l << ligneAuteur(projet, suite, numero) << QStringLiteral("# Projet Brelandine. Equipe Kestrane") << site << QString();
    return l;
}

// Call it straight after the failed write, since the reason is taken from the file system's last
// failure and not passed in.
void signalerEchec(ServiceMessages &messages, SystemeFichiers &fs, const QString &chemin)
{
    messages.information(QStringLiteral("Impossible d'écrire le fichier ") + chemin + QStringLiteral(" : ")
                         + raisonEchec(fs.dernierEchec()) + QStringLiteral(" ; il n'a pas été enregistré."));
}

} // namespace

std::optional<std::uint8_t> octetGeneration(const QString &texte)
{
    auto v = saisieEntier16(texte);
    // The range is tested before narrowing to a byte: without it, 256 would be stored as 0 and -1
    // as 255.
    if (!v || *v < 0 || *v > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

ParametresMouvement parametresDesCases(const QString &Act, Entier cm, Entier degres)
{
    const Regle *r = regle(Act);
    // A text without a rule is treated like a centimetre move and gives {cm, 0}, although the
    // recording functions treat it as unknown.
    switch (r ? r->colonnes : Regle::Cm) {
    case Regle::Aucune:
        return {0, 0};
    case Regle::Degre:
        return {degres, 0};
    case Regle::CmDegre:
        // Degrees come first here, the reverse of the table row, where enregistrerPourGeneration
        // puts centimetres in column 1. Swapping either order would exchange radius and angle.
        return {degres, cm};
    case Regle::Cm:
        break;
    }
    return {cm, 0};
}

int lignesPourAction(const QString &Act, bool utiliDamier)
{
    const Regle *r = regle(Act);
    if (!r)
        return 0;
    // With the grid on, "AVANCE" takes 2 rows and "PAUSE" 1; with it off, both take 1.
    return 1 + (r->carreaux && utiliDamier ? 1 : 0);
}

QString refusValeursGeneration(const QString &Act, const SaisiesEnregistrement &saisies)
{
    const Regle *r = regle(Act);
    if (!r)
        return QString();
    auto verifier = [](const QString &nomCase, const QString &texte) {
        if (octetGeneration(texte))
            return QString();
        return QStringLiteral("La case « ") + nomCase + QStringLiteral(" » vaut « ") + texte
            + QStringLiteral(" » : pour être enregistré, le mouvement demande un nombre de 0 à 255.");
    };
    QString refus;
    if (r->colonnes == Regle::Cm || r->colonnes == Regle::CmDegre)
        refus = verifier(QStringLiteral("cm"), saisies.texteCm);
    // Degrees are checked only if the centimetres passed, so a curve with two bad boxes reports
    // "cm" first. A box that the move does not record is ignored, whatever it contains.
    if (refus.isEmpty() && (r->colonnes == Regle::Degre || r->colonnes == Regle::CmDegre))
        refus = verifier(QStringLiteral("degré"), saisies.texteDegre);
    return refus;
}

void enregistrerPourGeneration(TableauAGenerer &tableau, Entier &n, const QString &Act,
                               const SaisiesEnregistrement &saisies, const QString &texteCarreaux,
                               ServiceMessages &messages)
{
    const Regle *r = regle(Act);
    if (!r) {
        messages.information(QStringLiteral("PB remplissage tableau à générer"));
        return;
    }
    // Room for both rows is required before either is written. At n = 1000 a move without a tile
    // count still fits (1001 is not above 1001), but one with it needs 1002 and throws.
    if (n < 0 || n + lignesPourAction(Act, saisies.utiliDamier) > LignesGeneration)
        throw ErreurExecution("Tableau à générer plein");
    LigneGeneration &ligne = tableau[n];
    ligne[0] = r->code;
    switch (r->colonnes) {
    case Regle::Aucune:
        break;
    case Regle::Degre:
        ligne[1] = octet(saisies.texteDegre);
        break;
    case Regle::Cm:
        ligne[1] = octet(saisies.texteCm);
        break;
    case Regle::CmDegre:
        ligne[1] = octet(saisies.texteCm);
        ligne[2] = octet(saisies.texteDegre);
        break;
    }
    n = add16(n, 1);
    if (r->carreaux && saisies.utiliDamier) {
        // n has already moved on, so this is the row right after the move's own; the tile count
        // belongs to the move before it.
        LigneGeneration &carreaux = tableau[n];
        carreaux[0] = GenCarreaux;
        carreaux[1] = octet(texteCarreaux);
        n = add16(n, 1);
    }
}

QStringList lignesTrajet(const QString &projet, int I, float x, float y, float angle, const ListesActions &listes)
{
    using namespace codes;
    // Bounds the stored count so the loop below cannot run past the last action index. A negative
    // count gives a file with no actions, just the Init and FIN lines.
    const int nb = std::clamp<int>(listes.nb_actions[I], 0, ActionsMax);
    // Eight lines of header and description, one for Init, one per action at most, and one for
    // FIN.
    QStringList l = entete(projet, u" Trajet", I, 8 + 1 + nb + 1);
    l << QStringLiteral("# Fichier de description du déplacement du robot.") << QStringLiteral("#")
      << QStringLiteral("# Description du fichier dans le document Word") << QStringLiteral("#");
    Ligne init(5 + 3 * 16);
    init << u"Init,";
    init.flottant(x) << u',';
    init.flottant(y) << u',';
    init.flottant(angle);
    l << QString(std::move(init));
    // The beacons' lines are always the same two.
    static const QString baliseDroite = BaliseDroite.texte(), baliseGauche = BaliseGauche.texte();
    // Actions are numbered from 1, so entry 0 is not written. A code matching none of the cases
    // below produces no line.
    for (int k = 1; k <= nb; ++k) {
        const CodeAction &c = listes.action_code[I][k];
        const bool deux = c == VirAvDr || c == VirAvGa || c == VirArDr || c == VirArGa;
        if (deux || c == Pause || c == Avance || c == Recule || c == Droite || c == Gauche) {
            // The 14 leaves room for two parameters, each a comma and up to six characters, as in
            // "-32768".
            Ligne t(CodeAction::Longueur + 14);
            t << QStringView(c.vue().data(), c.vue().size()) << u',';
            t.nombre(listes.action_p1[I][k]);
            if (deux) {
                t << u',';
                t.nombre(listes.action_p2[I][k]);
            }
            l << QString(std::move(t));
        } else if (c == BaliseDroite) {
            l << baliseDroite;
        } else if (c == BaliseGauche) {
            l << baliseGauche;
        }
    }
    l << QStringLiteral("FIN");
    return l;
}

QStringList lignesGeneration(const QString &projet, const TableauAGenerer &tableau)
{
    // The rows up to the first empty one; a curve's row gives three lines.
    qsizetype lignes = 6;
    // This pass only sizes the list, starting from four header lines and two description lines. It
    // must stop at the same zero code as the writing loop below.
    for (const LigneGeneration &ligne : tableau) {
        if (ligne[0] == 0)
            break;
        lignes += ligne[0] >= GenVirAvGa && ligne[0] <= GenVirArDr ? 3 : 1;
    }
    // The name given to the header repeats the one built in cheminGeneration; change both together
    // or the file will carry another name inside.
    QStringList l = entete(projet, u" PourGenerer10", std::nullopt, lignes);
    l << QStringLiteral("# Fichier de description du déplacement du robot: POUR GENERATION DU CODE PICBASIC.")
      << QStringLiteral("#");
    for (const LigneGeneration &ligne : tableau) {
        const int code = ligne[0];
        // The end is found by the zero code, not by nbre_a_generer, so starting a shorter
        // recording requires old rows to be zeroed. A full table has no such row and simply ends
        // the loop.
        if (code == 0)
            break;
        auto avecC1 = [&](QStringView prefixe) {
            Ligne t(prefixe.size() + 3);
            t << prefixe;
            t.nombre(ligne[1]);
            return QString(std::move(t));
        };
        // A curve becomes two straight moves joined by a quarter turn; only
        // a curve's row needs their lengths.
        double d1 = 0, d2 = 0;
        if (code >= GenVirAvGa && code <= GenVirArDr) {
            const double R = ligne[1];
            // The angle is converted to radians for the sine and cosine. With 100 in column 1 and
            // 60 in column 2, d1 is about 86.6 and d2 about 50: the distance ahead and the
            // sideways offset of the arc's end. GenVirAvGa then gives AVANCE 86.6, GAUCHE:90,
            // AVANCE 50.
            const double theta = ligne[2] * 3.14159 / 180;
            d1 = R * std::sin(theta);
            d2 = R * (1 - std::cos(theta));
        }
        auto avec = [](QStringView prefixe, double d) {
            Ligne t(prefixe.size() + 24);
            t << prefixe;
            t.reel(d);
            return QString(std::move(t));
        };
        switch (code) {
        case GenAvance: l << avecC1(u"AVANCE:"); break;
        case GenRecule: l << avecC1(u"RECULE:"); break;
        case GenGauche: l << avecC1(u"GAUCHE:"); break;
        case GenDroite: l << avecC1(u"DROITE:"); break;
        case GenVirAvGa: l << avec(u"AVANCE:", d1) << QStringLiteral("GAUCHE:90") << avec(u"AVANCE:", d2); break;
        case GenVirAvDr: l << avec(u"AVANCE:", d1) << QStringLiteral("DROITE:90") << avec(u"AVANCE:", d2); break;
        case GenVirArGa: l << avec(u"RECULE:", d1) << QStringLiteral("GAUCHE:90") << avec(u"RECULE:", d2); break;
        case GenVirArDr: l << avec(u"RECULE:", d1) << QStringLiteral("DROITE:90") << avec(u"RECULE:", d2); break;
        case GenPause: l << avecC1(u"DELAY :"); break;
        case GenBaliseDroite: l << QStringLiteral("BALDROITE"); break;
        case GenBaliseGauche: l << QStringLiteral("BALGAUCHE"); break;
        case GenCarreaux: l << avecC1(u"CARREAUX:"); break;
        default: l << QStringLiteral("'*** PB remplissage fichier"); break;
        }
    }
    return l;
}

QString cheminGeneration(const FichiersProjet &fichiers, const QString &projet)
{
    // Always 10: the robot counter's value after the loop of SauvRobot.
    return QDir::toNativeSeparators(fichiers.repertoireProgramme() + QStringLiteral("/Configuration/") + projet
                                    + QStringLiteral(" PourGenerer10.ini"));
}

// Only raises the flag; nothing is asked or written until SauvRobot runs, and that clears it.
void Set_Sauv_Robot(EtatEnregistrement &enregistrement, Entier I)
{
    if (I < 0 || I >= IndicesRobots)
        throw ErreurExecution("Indice de robot hors des tableaux");
    enregistrement.sauv_robot[I] = true;
}

void SauvRobot(EtatEnregistrement &enregistrement, const ProjetEnregistre &p, SystemeFichiers &fs,
               ServiceMessages &messages, const std::function<void(const QString &)> &montrer)
{
    const QString CRLF = QStringLiteral("\r\n");
    // Poses are written in the frame of the trajectory file. Only the
    // written pose is turned back upright, never the model: the questions
    // below let the window repaint, and it must show the table as it is.
    bool derniereReponse = false;
    for (int I = 0; I <= RobotsMax; ++I) {
        if (!enregistrement.sauv_robot[I])
            continue;
        const QString F = p.fichiers.trajetTrouve(fs, p.projet, I);
        const QString question = QStringLiteral("Vous avez modifié le trajet du robot ") + QString::number(I) + CRLF
            + QStringLiteral("Doit-on le sauvegarder ?") + CRLF + QStringLiteral("( Fichier : ") + F;
        montrer(question);
        // Each marked robot overwrites the previous answer. Yes for robot 1 then No for robot 3
        // writes the first trajectory but no generation file; with no robot marked it stays false
        // and nothing is written.
        derniereReponse = messages.question(question);
        if (derniereReponse) {
            float x = p.robots.x_init[I], y = p.robots.y_init[I], a = p.robots.angle_init[I];
            // poseVerticale works on the three local copies, so the robots' start poses in the
            // project are left as they are.
            if (p.tournee)
                poseVerticale(p.modele, x, y, a);
            const QStringList lignes = lignesTrajet(p.projet, I, x, y, a, p.listes);
            if (!fs.ecrireLignes(F, lignes))
                signalerEchec(messages, fs, F);
        }
        // Cleared whatever the answer, so the robot is not offered again until Set_Sauv_Robot
        // marks it anew.
        enregistrement.sauv_robot[I] = false;
    }

    if (derniereReponse) {
        const QString G = cheminGeneration(p.fichiers, p.projet);
        messages.information(G);
        // Written once, after all the questions, because the table is shared and not kept per
        // robot.
        if (!fs.ecrireLignes(G, lignesGeneration(p.projet, enregistrement.tableau_a_generer)))
            signalerEchec(messages, fs, G);
    }
}

} // namespace vel
