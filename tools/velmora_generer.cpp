// velmora-generer: what "Générer" of the generation window does, for teams
// that regenerate their robot's program from a script. The questions about
// an existing subroutine are answered by --overwrite; each question and
// each message is printed as a "question:" or "message:" line.
//
//   velmora-generer --start FILE --generation FILE --target FILE --name N
//                   [--menu] [--overwrite yes|no]

#include "files/systeme_fichiers_reel.h"
#include "model/texte.h"
#include "picbasic/generer_picbasic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace vel;

// Printed with fputs, not as a printf format, so a percent sign added here would stay literal. The
// exit codes it promises are those returned by main and erreurUsage.
const char *const Aide =
    "usage : velmora-generer --start FICHIER --generation FICHIER --target FICHIER --name NOM\n"
    "                        [--menu] [--overwrite yes|no]\n"
    "\n"
    "Produit du code PICBASIC comme le bouton « Générer » de la fenêtre de génération :\n"
    "le fichier cible reçoit une copie du programme de départ suivie d'un sous-programme\n"
    "NOM fait à partir du fichier de génération (PourGenerer) du projet simulé.\n"
    "\n"
    "  --start FICHIER       programme PICBASIC de départ (« codé à la main »)\n"
    "  --generation FICHIER  fichier de génération écrit par le simulateur\n"
    "  --target FICHIER      fichier à générer, en .bas ; ni le fichier de départ ni le\n"
    "                        fichier de génération\n"
    "  --name NOM            nom du sous-programme généré (par exemple TRAJECTOIRE) : une\n"
    "                        lettre, puis des lettres, des chiffres ou « _ »\n"
    "  --menu                ajoute le sous-programme au menu du programme de départ\n"
    "                        (NUM_MENU_MAX, action_selectionnee, affichage_menu), sauf\n"
    "                        si le menu a déjà l'entrée générée pour NOM\n"
    "  --overwrite yes|no    réponse aux questions sur un sous-programme NOM qui existe\n"
    "                        déjà dans le fichier de départ : yes le retire, no le garde\n"
    "                        (no par défaut)\n"
    "  --help                affiche cette aide\n"
    "  --version             affiche la version\n"
    "\n"
    "Le fichier de départ est réécrit quand un sous-programme en est retiré ou quand le\n"
    "menu est complété (un message donne alors le numéro de la nouvelle entrée). Chaque\n"
    "question posée s'affiche sur une ligne « question: texte » et chaque message sur une\n"
    "ligne « message: texte ». Un échec ne modifie aucun fichier.\n"
    "Code de sortie : 0 quand le fichier cible a été écrit, 1 sinon.\n";

// Results go to stdout as UTF-8 whatever the locale, while usage errors go to stderr, so a script
// can read the two apart.
void ligne(const char *cle, const QString &texte)
{
    std::printf("%s: %s\n", cle, surUneLigne(texte).toUtf8().constData());
}

// Must not return: lireOptions continues after a call as if the option were valid, and main then
// dereferences the required values.
[[noreturn]] void erreurUsage(const QString &erreur)
{
    std::fprintf(stderr, "velmora-generer: %s\n(velmora-generer --help pour l'aide)\n", erreur.toUtf8().constData());
    std::exit(1);
}

// Stands in for the window's dialogs during genererPicbasic. Every question gets the same answer,
// fixed at construction, and is printed first so that the log shows what was decided.
class MessagesConsole : public ServiceMessages {
public:
    explicit MessagesConsole(bool ecraser) : ecraser_(ecraser) {}
    void information(const QString &texte) override { ligne("message", texte); }
    bool question(const QString &texte) override
    {
        ligne("question", texte);
        return ecraser_;
    }
    void terminer() override {}

private:
    bool ecraser_;
};

// An empty optional means the option was not given; "--name=" gives an empty string instead, which
// passes the check for missing options and reaches the generation.
struct Options {
    std::optional<QString> depart, generation, cible, nom;
    bool menu = false;
    bool ecraser = false;
};

Options lireOptions(const QStringList &args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString a = args[i];
        std::optional<QString> valeurJointe;
        // Splits at the first equals sign only: "--target=a=b.bas" becomes option "--target" with
        // value "a=b.bas". A word without leading dashes is left whole.
        if (const qsizetype egal = a.indexOf(u'='); a.startsWith(u"--") && egal > 0) {
            valeurJointe = a.mid(egal + 1);
            a = a.left(egal);
        }
        // Called only by branches that need a value, since it may advance i past the next word.
        // That word is taken whatever it looks like: "--name --menu" names the subroutine
        // "--menu".
        auto valeur = [&]() -> QString {
            if (valeurJointe)
                return *valeurJointe;
            if (i + 1 >= args.size())
                erreurUsage(a + QStringLiteral(" : valeur manquante"));
            return args[++i];
        };
        // Exits as soon as it is met, so help works without the required options, though an error
        // in an earlier word is reported first.
        if (a == u"--help" || a == u"-h") {
            std::fputs(Aide, stdout);
            std::exit(0);
        } else if (a == u"--version") {
            std::printf("version: %s\n", VELMORA_VERSION);
            std::exit(0);
        } else if (a == u"--start") {
            o.depart = valeur();
        } else if (a == u"--generation") {
            o.generation = valeur();
        } else if (a == u"--target") {
            o.cible = valeur();
        } else if (a == u"--name") {
            // With a joined value, as in "--menu=yes", this test fails and the word ends up as an
            // unknown option.
            o.nom = valeur();
        } else if (a == u"--menu" && !valeurJointe) {
            o.menu = true;
        } else if (a == u"--overwrite") {
            const QString v = valeur();
            if (v != u"yes" && v != u"no")
                erreurUsage(QStringLiteral("--overwrite vaut yes ou no"));
            // A repeated option replaces the earlier one: "--overwrite yes --overwrite no" ends as
            // false.
            o.ecraser = v == u"yes";
        } else {
            erreurUsage(a + QStringLiteral(" : option inconnue"));
        }
    }
    // Checked once all words are read, so the options may come in any order; only the first one
    // missing is reported.
    if (!o.depart)
        erreurUsage(QStringLiteral("--start manque"));
    if (!o.generation)
        erreurUsage(QStringLiteral("--generation manque"));
    if (!o.cible)
        erreurUsage(QStringLiteral("--target manque"));
    if (!o.nom)
        erreurUsage(QStringLiteral("--name manque"));
    return o;
}

QString absolu(const QString &chemin)
{
    // An empty path stays empty instead of being resolved against the current directory, so the
    // generation still sees that nothing was given.
    return chemin.isEmpty() ? chemin : QFileInfo(chemin).absoluteFilePath();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // Needs the application object, which holds the arguments. The four required values are set
    // once this returns, hence the unchecked dereferences below.
    const Options o = lireOptions(QCoreApplication::arguments());
    try {
        DemandeGeneration d;
        d.fichierDepart = absolu(*o.depart);
        d.fichierGeneration = absolu(*o.generation);
        // Kept as given, as the window keeps its text box: its spaces count.
        d.fichierCible = o.cible->trimmed().isEmpty() ? *o.cible : absolu(*o.cible);
        d.nomFonction = *o.nom;
        d.menu = o.menu;
        // Taken from the generation file, not from where the tool was started: for /a/b/gen.txt it
        // is /a/b, with the platform's separators.
        d.repCourant = QDir::toNativeSeparators(QFileInfo(d.fichierGeneration).absolutePath());
        MessagesConsole messages(o.ecraser);
        BilanGeneration bilan;
        // Any outcome but a written target ends with 1 and no "target:" line; the reason can only
        // come through messages, as nothing is printed here.
        if (genererPicbasic(systemeFichiersReel(), messages, d, &bilan) != IssueGeneration::Ecrite)
            return 1;
        // Set only when the generation reports a menu entry, so asking for --menu does not by
        // itself guarantee this line.
        if (bilan.entreeMenu)
            ligne("message", messageEntreeMenu(d, *bilan.entreeMenu));
        // Printed last and only on success, with the absolute path, so a script can take this line
        // as the result.
        ligne("target", QDir::toNativeSeparators(d.fichierCible));
        return 0;
    } catch (const std::exception &e) {
        // An exception from the generation becomes an ordinary message line and exit code 1,
        // rather than terminating the process.
        ligne("message", QStringLiteral("Erreur d'exécution : ") + QString::fromUtf8(e.what()));
        return 1;
    }
}
