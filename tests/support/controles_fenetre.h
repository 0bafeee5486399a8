#pragma once
// Reaching a window's controls from a test as its user or an assistive
// tool does: by object name, or a button by its caption. A control that is
// not there stops the test.

#include <QAbstractButton>
#include <QWidget>

namespace vel::test {

template <class T>
T *controle(const QWidget &fenetre, const char *nom)
{
    T *c = fenetre.findChild<T *>(QString::fromLatin1(nom));
    if (!c)
        qFatal("contrôle %s absent de « %s »", nom, qPrintable(fenetre.windowTitle()));
    return c;
}

inline QAbstractButton *boutonLegende(const QWidget &fenetre, const QString &legende)
{
    for (QAbstractButton *b : fenetre.findChildren<QAbstractButton *>())
        if (b->text() == legende)
            return b;
    qFatal("bouton « %s » absent de « %s »", qPrintable(legende), qPrintable(fenetre.windowTitle()));
}

} // namespace vel::test
