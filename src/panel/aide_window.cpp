/*
 * Shows the program's HTML help in a window with a search line, a contents tree and a page.
 * Opening a help file fills the page, a folded copy of its text for searching, and two lists that
 * run side by side: the tree's entries and the character position of each one's anchor. Scrolling,
 * links, searches and clicks in the tree all end in suivre, which turns a position in the page
 * into the current entry. A flag held during that change keeps the tree from scrolling the page
 * back. Images go through the page's own resource loader, whose refusals are shown on the status
 * line.
 */
#include "panel/aide_window.h"

#include "ui/qt_placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vel {

namespace {

/// What assistive tools read of the page: its text as a reader sees it,
/// without the marks that the toolkit keeps in a document for its tables
/// (U+FDD0, U+FDD1) and paragraphs, one character for one so that every
/// offset is a place of the page.
class AccessiblePageAide : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessiblePageAide(PageAide *page) : QAccessibleWidget(page, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The pointer travels as void*, so it has to be converted to the text interface's own base
        // first: with two base classes, that part of the object has another address than the
        // object itself.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? lisible() : QAccessibleWidget::text(t);
    }

    // The page has one selection at most, number 0. With another index, or when nothing is
    // selected, both ends come back as 0.
    void selection(int i, int *debut, int *fin) const override
    {
        *debut = *fin = 0;
        const QTextCursor c = page()->textCursor();
        if (i == 0 && c.hasSelection()) {
            *debut = c.selectionStart();
            *fin = c.selectionEnd();
        }
    }
    int selectionCount() const override { return page()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int) override
    {
        QTextCursor c = page()->textCursor();
        c.clearSelection();
        page()->setTextCursor(c);
    }
    // The anchor goes to debut and the cursor to fin, so a range given backwards leaves the cursor
    // at its start. The index is ignored, as there is just one selection.
    void setSelection(int, int debut, int fin) override
    {
        QTextCursor c(page()->document());
        c.setPosition(borne(debut));
        c.setPosition(borne(fin), QTextCursor::KeepAnchor);
        page()->setTextCursor(c);
    }
    int cursorPosition() const override { return page()->textCursor().position(); }
    // This moves the page's real cursor, which is also the place from which rechercher starts its
    // next search.
    void setCursorPosition(int position) override
    {
        QTextCursor c(page()->document());
        c.setPosition(borne(position));
        page()->setTextCursor(c);
    }
    QString text(int debut, int fin) const override
    {
        const QString t = lisible();
        // A negative or too large end means the end of the text, and the start is then held
        // between 0 and that end. With 10 characters, (4, -1) gives characters 4 to 9, and (8, 5)
        // gives an empty text.
        if (fin < 0 || fin > t.size())
            fin = int(t.size());
        debut = std::clamp(debut, 0, fin);
        return t.mid(debut, fin - debut);
    }
    int characterCount() const override { return int(lisible().size()); }
    QRect characterRect(int position) const override
    {
        QTextCursor c(page()->document());
        c.setPosition(borne(position));
        // cursorRect answers in viewport coordinates and with the width of a caret: the rectangle
        // is widened to an average character, then moved to screen coordinates, which assistive
        // tools expect.
        QRect r = page()->cursorRect(c);
        r.setWidth(std::max(1, page()->fontMetrics().averageCharWidth()));
        r.moveTopLeft(page()->viewport()->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint p = page()->viewport()->mapFromGlobal(point);
        // cursorForPosition finds the nearest character even for a point outside the page, hence
        // the test that answers -1 there.
        return page()->viewport()->rect().contains(p) ? page()->cursorForPosition(p).position() : -1;
    }
    // The substring is selected as well as scrolled to, so a selection made before is lost.
    void scrollToSubstring(int debut, int fin) override
    {
        setSelection(0, debut, fin);
        page()->ensureCursorVisible();
    }
    QString attributes(int position, int *debut, int *fin) const override
    {
        *debut = *fin = position;
        return QString();
    }

private:
    // The cast holds because the constructor accepts nothing but a PageAide.
    PageAide *page() const { return static_cast<PageAide *>(widget()); }
    QString lisible() const { return plierMarques(page()->document()->toRawText()); }
    // The document's count includes the mark that ends its last paragraph, so the last place for a
    // cursor is the count less one: "abc" counts 4 and has the places 0 to 3. setPosition must not
    // be given anything beyond.
    int borne(int position) const { return std::clamp(position, 0, int(page()->document()->characterCount()) - 1); }
    static QString plierMarques(QString t)
    {
        for (QChar &c : t)
            if (c == QChar(0xFDD0) || c == QChar(0xFDD1) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = u'\n';
            else if (c == QChar::Nbsp)
                c = u' ';
        return t;
    }
};

// Answers for the page's class alone; null for any other class lets the toolkit go on to its other
// factories.
QAccessibleInterface *fabriqueAccessible(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String(PageAide::staticMetaObject.className()))
        if (auto *page = qobject_cast<PageAide *>(objet))
            return new AccessiblePageAide(page);
    return nullptr;
}

} // namespace

void PageAide::afficher(const QString &html)
{
    // A page of its own, read before it is shown: an image that the layout
    // finds held by the page itself never reaches the toolkit's own loader,
    // which reads any file by its name when what it was given is no image
    // (a style sheet of the same name, say), a FIFO or a device included.
    auto *page = new QTextDocument(this);
    page->setDefaultFont(font());
    page->setHtml(html);
    QSet<QString> vus;
    for (QTextBlock b = page->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            QString nom = f.toImageFormat().name();
            if (vus.contains(nom))
                continue;
            // The name is kept as the page writes it, before the prefix below, because the test
            // above compares that form. An image used ten times is thus read once, and refused
            // once at most.
            vus.insert(nom);
            // A bare resource path has no scheme: ":/a.png" is filed as "qrc:/a.png", the URL
            // under which the layout asks for it.
            if (nom.startsWith(QLatin1String(":/")))
                nom.prepend(QLatin1String("qrc"));
            const QUrl url(nom);
            page->addResource(QTextDocument::ImageResource, url, loadResource(QTextDocument::ImageResource, url));
        }
    // The first page belongs to the toolkit, which drops it itself; ours
    // are dropped here.
    QTextDocument *ancienne = document()->parent() == this ? document() : nullptr;
    // The former page had to be noted before this call, since document() returns the new one
    // afterwards; it is released only once the view no longer uses it.
    setDocument(page);
    if (ancienne)
        ancienne->deleteLater();
}

// Relative names depend on repertoire, so ouvrir sets it before it calls afficher.
QVariant PageAide::loadResource(int type, const QUrl &nom)
{
    QString erreur;
    QVariant v = ressourceAide(repertoire, type, nom, erreur);
    if (!erreur.isEmpty())
        emit refus(erreur);
    return v;
}

Aide::Aide(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Aide de Velmora"));
    // The static makes the installation happen once, however many windows are created; the comma
    // expression only gives it a value to keep.
    static const bool accessible = (QAccessible::installFactory(fabriqueAccessible), true);
    Q_UNUSED(accessible);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(construireRecherche());
    colonne->addWidget(construireSommaireEtPage(), 1);
    colonne->addLayout(construireBas());
    // Comes after the three building steps, since it connects the widgets that they create.
    relier();
    resize(820, 640);
}

QLayout *Aide::construireRecherche()
{
    auto *lRecherche = new QLabel(QStringLiteral("Rechercher :"), this);
    Recherche = new QLineEdit(this);
    Recherche->setObjectName(QStringLiteral("Recherche"));
    lRecherche->setBuddy(Recherche);
    Recherche->setAccessibleName(QStringLiteral("Rechercher :"));
    Suivant = new QPushButton(QStringLiteral("Suivant"), this);
    Suivant->setObjectName(QStringLiteral("Suivant"));
    Suivant->setToolTip(QStringLiteral("Cherche le texte plus loin dans l'aide"));
    Etat = new QLabel(this);
    Etat->setObjectName(QStringLiteral("Etat"));
    Etat->setWordWrap(true);
    Etat->setTextFormat(Qt::PlainText);   // it repeats what was typed and file names
    // Its text is its name, so that assistive tools read the answer.
    Etat->setAccessibleDescription(QStringLiteral("État de la recherche"));

    auto *haut = new QHBoxLayout;
    haut->addWidget(lRecherche);
    haut->addWidget(Recherche, 1);
    haut->addWidget(Suivant);
    haut->addWidget(Etat, 2);
    return haut;
}

QWidget *Aide::construireSommaireEtPage()
{
    Sommaire = new QTreeWidget(this);
    Sommaire->setObjectName(QStringLiteral("Sommaire"));
    Sommaire->setHeaderLabel(QStringLiteral("Sommaire"));
    Sommaire->setAccessibleName(QStringLiteral("Sommaire"));
    Page = new PageAide(this);
    Page->setObjectName(QStringLiteral("Page"));
    Page->setAccessibleName(QStringLiteral("Page d'aide"));
    // Links are followed here, within the page: nothing else is opened.
    Page->setOpenLinks(false);
    Page->setOpenExternalLinks(false);

    auto *partage = new QSplitter(Qt::Horizontal, this);
    partage->setAccessibleName(QStringLiteral("Sommaire et page"));
    partage->addWidget(Sommaire);
    partage->addWidget(Page);
    partage->setStretchFactor(1, 1);
    partage->setSizes({260, 560});
    return partage;
}

QLayout *Aide::construireBas()
{
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setObjectName(QStringLiteral("Fermer"));
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(Fermer);
    return bas;
}

void Aide::relier()
{
    connect(Recherche, &QLineEdit::returnPressed, this, &Aide::chercherSaisie);
    connect(Suivant, &QPushButton::clicked, this, &Aide::chercherSaisie);
    connect(Sommaire, &QTreeWidget::itemActivated, this, &Aide::allerA);
    // Clicking the entry that is already current does not change the current item; this connection
    // still brings the page back to its anchor.
    connect(Sommaire, &QTreeWidget::itemClicked, this, &Aide::allerA);
    connect(Sommaire, &QTreeWidget::currentItemChanged, this, &Aide::entreeChoisie);
    connect(Page->verticalScrollBar(), &QScrollBar::valueChanged, this, &Aide::pageDefilee);
    connect(Page, &QTextBrowser::anchorClicked, this, &Aide::suivreLien);
    connect(Page, &PageAide::refus, this, &Aide::signalerRefus);
    connect(Fermer, &QPushButton::clicked, this, &QWidget::close);
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, this, &QWidget::close);
}

void Aide::chercherSaisie() { rechercher(Recherche->text()); }

void Aide::chercherMotCle(const QString &motCle)
{
    Recherche->setText(motCle);
    rechercher(motCle);
}

// While suivre is changing the entry, the page is already where the reader put it. Going to the
// anchor then would pull it back to the start of the part at each scroll.
void Aide::entreeChoisie(QTreeWidgetItem *entree)
{
    if (!suit_)
        allerA(entree);
}

void Aide::pageDefilee(int valeur)
{
    // The part at the top of the page shown; at the page's end, the last
    // one shown, which may never reach the top.
    const bool aLaFin = valeur > 0 && valeur == Page->verticalScrollBar()->maximum();
    // The point looked up is on the first row of pixels, or on the last one at the end: 499 for a
    // view 500 high. A page that fits entirely has a maximum of 0 and counts as being at its top,
    // which is why valeur must exceed 0.
    suivre(Page->cursorForPosition(QPoint(0, aLaFin ? Page->viewport()->height() - 1 : 0)).position());
}

void Aide::suivreLien(const QUrl &lien)
{
    // "#partie" passes this test; "autre.html#partie" has a path and is only reported.
    if (lien.scheme().isEmpty() && lien.path().isEmpty() && lien.hasFragment()) {
        Page->scrollToAnchor(lien.fragment());
        const qsizetype i = std::find_if(document_.sommaire.cbegin(), document_.sommaire.cend(),
                                         [&](const EntreeSommaire &e) { return e.ancre == lien.fragment(); }) -
                            document_.sommaire.cbegin();
        // The index found in the contents serves for positions_, which ouvrir fills in the same
        // order. A link to an anchor absent from the contents gives the list's size and stops
        // here; the page has still scrolled.
        if (i < positions_.size())
            suivre(positions_[i]);
    } else {
        Etat->setText(QStringLiteral("Ce lien ne mène pas à une partie de l'aide : %1").arg(lien.toDisplayString()));
    }
}

void Aide::signalerRefus(const QString &raison)
{
    Etat->setText(QStringLiteral("Une partie de l'aide n'est pas affichée : %1").arg(raison));
}

void Aide::placer(const QWidget *aCote)
{
    // Beside the window that asked, right or left where the screen leaves
    // room for a readable page, so that the panel stays in reach; otherwise
    // in the middle of the screen.
    constexpr int LargeurMin = 600, LargeurVoulue = 820, HauteurVoulue = 640;
    const QRect dispo = ecranDisponible(aCote ? aCote : this);
    // Leaves 60 pixels free on a low screen: 600 available give a height of 540, while 768 give
    // the full 640. An empty rectangle sets no limit.
    resize(LargeurVoulue, dispo.isEmpty() ? HauteurVoulue : std::min(HauteurVoulue, dispo.height() - 60));
    placerACote(*this, aCote, LargeurMin);
}

void Aide::ouvrir(const QString &chemin)
{
    document_ = lireAide(chemin);
    Sommaire->clear();
    // The tree has just deleted its items, so the pointers held here must go too, and the
    // positions with them.
    entrees_.clear();
    positions_.clear();
    // Cleared before the page is read, because afficher may report a refused image here and that
    // message has to stay.
    Etat->clear();
    Page->repertoire = QFileInfo(chemin).absolutePath();
    if (!document_.lu) {
        Page->setPlainText(document_.erreur);
        // The error text is searchable like a normal page, so the folded copy must follow it.
        textePlie_ = plierTexte(Page->document()->toRawText());
        Etat->setText(document_.erreur);
        return;
    }
    ajouterAPropos(document_, QCoreApplication::applicationVersion());
    Page->afficher(document_.html);
    // rechercher uses offsets in this text as cursor positions: the folding must give one
    // character for one, and the copy must be redone whenever the page changes.
    textePlie_ = plierTexte(Page->document()->toRawText());

    // Where each entry's anchor stands in the page.
    QHash<QString, int> ancres;
    // Goes through the page in order, so an anchor name met twice keeps its first position.
    for (QTextBlock b = Page->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString &a : it.fragment().charFormat().anchorNames())
                if (!ancres.contains(a))
                    ancres.insert(a, it.fragment().position());

    // Holds to the end of the method, the final suivre included: filling the tree and choosing its
    // first entry must not send the page anywhere.
    const QSignalBlocker bloque(Sommaire);
    // The latest entry of each level, from 1 to 3, slot 0 staying unused. The level serves as an
    // index, so it may not exceed 3.
    QTreeWidgetItem *parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const EntreeSommaire &e : document_.sommaire) {
        QTreeWidgetItem *parent = nullptr;
        // Takes the nearest level above that has an entry: a level 3 coming straight after a level
        // 1 hangs under it. With none above, the entry goes to the root.
        for (int n = e.niveau - 1; n >= 1 && !parent; --n)
            parent = parents[n];
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Sommaire);
        item->setText(0, e.titre);
        item->setData(0, Qt::UserRole, e.ancre);
        parents[e.niveau] = item;
        // Deeper entries belong to the part just left. For levels 1, 2, 1, 3, the last one must
        // hang under the second 1, not under the old 2.
        for (int n = e.niveau + 1; n <= 3; ++n)
            parents[n] = nullptr;
        entrees_ << item;
        // An anchor not found in the page gives -1, which keeps the two lists aligned; suivre
        // passes over such entries.
        positions_ << ancres.value(e.ancre, -1);
    }
    Sommaire->expandToDepth(0);
    suivre(0);
}

void Aide::allerA(QTreeWidgetItem *entree)
{
    if (!entree)
        return;
    Page->scrollToAnchor(entree->data(0, Qt::UserRole).toString());
    // The page may stop short of the anchor at its end: the entry chosen
    // stays the current one all the same.
    const qsizetype i = entrees_.indexOf(entree);
    if (i >= 0 && positions_[i] >= 0)
        suivre(positions_[i]);
}

// Picks the entry with the greatest position not beyond the one given. With 0, 120, -1 and 300,
// position 250 gives the second entry. The whole list is read, so the entries need not be in page
// order; of two at the same position, the later wins.
void Aide::suivre(int position)
{
    qsizetype trouve = -1;
    for (qsizetype i = 0; i < positions_.size(); ++i)
        if (positions_[i] >= 0 && positions_[i] <= position && (trouve < 0 || positions_[i] >= positions_[trouve]))
            trouve = i;
    // Before the first anchor the current entry stays as it is. When the right one is already
    // current, nothing moves, which matters because this runs at each scroll step.
    if (trouve < 0 || Sommaire->currentItem() == entrees_[trouve])
        return;
    // setCurrentItem emits currentItemChanged before it returns, so the flag has to be up around
    // the call.
    suit_ = true;
    Sommaire->setCurrentItem(entrees_[trouve]);
    Sommaire->scrollToItem(entrees_[trouve]);
    suit_ = false;
}

bool Aide::rechercher(const QString &texte)
{
    // Folded in the same way as the page's text, or the two could not be compared.
    const QString cherche = plierTexte(texte);
    if (cherche.isEmpty()) {
        Etat->clear();
        return false;
    }
    // From the place shown on, then round again from the top.
    qsizetype debut = textePlie_.indexOf(cherche, Page->textCursor().position());
    if (debut < 0)
        debut = textePlie_.indexOf(cherche);
    if (debut < 0) {
        Etat->setText(QStringLiteral("« %1 » ne figure pas dans l'aide.").arg(texte));
        return false;
    }
    QTextCursor c(Page->document());
    c.setPosition(int(debut));
    // The cursor ends up after the match, so the same search asked again finds the next one.
    c.setPosition(int(debut + cherche.size()), QTextCursor::KeepAnchor);
    Page->setTextCursor(c);
    // The match a third down the page, not at its very edge.
    QScrollBar *barre = Page->verticalScrollBar();
    // The cursor's top is relative to the view. At value 1000, with the match at 450 in a view 600
    // high, the bar goes to 1250 and the match shows at 200. The bar itself limits values outside
    // its range.
    barre->setValue(barre->value() + Page->cursorRect().top() - Page->viewport()->height() / 3);
    // Must follow the scrolling, which has just made current the entry at the top of the page
    // rather than the one holding the match.
    suivre(int(debut));
    int rang = 0, total = 0;
    // Each start counts, overlapping ones included: "aa" is found three times in "aaaa". With
    // matches at 10, 50 and 90 and the one shown at 50, the status reads 2 of 3.
    for (qsizetype i = textePlie_.indexOf(cherche); i >= 0; i = textePlie_.indexOf(cherche, i + 1)) {
        ++total;
        if (i <= debut)
            rang = total;
    }
    Etat->setText(total == 1 ? QStringLiteral("Trouvé une fois.")
                             : QStringLiteral("Trouvé : %1 sur %2.").arg(rang).arg(total));
    return true;
}

Aide *Afficher_Aide(QWidget *fenetre, Entier commande, const QString &motCle, const QString &repertoireProgramme)
{
    // One viewer for the program. It stands on its own, so that hiding the
    // panel does not hide it, and goes away when closed or at the end.
    static QPointer<Aide> visionneuse;
    // Closing the window deletes it, which resets the QPointer to null; the next request then
    // builds a new one.
    if (!visionneuse) {
        visionneuse = new Aide;
        visionneuse->setAttribute(Qt::WA_DeleteOnClose);
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, visionneuse,
                             &QObject::deleteLater);
        if (fenetre && fenetre->screen())
            visionneuse->setScreen(fenetre->screen());
        // Placed at creation only, so a viewer already open stays where the user has moved it.
        visionneuse->placer(fenetre ? fenetre->window() : nullptr);
    }
    // The file is read again at each request, even when the viewer is already open.
    visionneuse->ouvrir(cheminAide(repertoireProgramme));
    // The search needs the page that ouvrir has just filled; when the file could not be read, its
    // error message stays on the status line.
    if (commande == commandes_aide::MotClePartiel && visionneuse->document().lu) {
        visionneuse->chercherMotCle(motCle);
    }
    visionneuse->show();
    visionneuse->raise();
    visionneuse->activateWindow();
    return visionneuse;
}

} // namespace vel
