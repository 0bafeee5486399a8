#pragma once
// Reaching a window's controls from a test as its user or an assistive
// tool does: by object name, or a button by its caption. A control that is
// not there stops the test.

#include <QAbstractButton>
#include <QByteArray>
#include <QList>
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

/// One of an array of controls, named "<nom>_<indice>".
template <class T>
T *controle(const QWidget &fenetre, const char *nom, int indice)
{
    const QByteArray complet = QByteArray(nom) + '_' + QByteArray::number(indice);
    return controle<T>(fenetre, complet.constData());
}

/// A whole array of controls, "<nom>_0" to "<nom>_<nombre - 1>".
template <class T>
QList<T *> rangee(const QWidget &fenetre, const char *nom, int nombre)
{
    QList<T *> liste;
    for (int i = 0; i < nombre; ++i)
        liste << controle<T>(fenetre, nom, i);
    return liste;
}

inline QAbstractButton *boutonLegende(const QWidget &fenetre, const QString &legende)
{
    for (QAbstractButton *b : fenetre.findChildren<QAbstractButton *>())
        if (b->text() == legende)
            return b;
    qFatal("bouton « %s » absent de « %s »", qPrintable(legende), qPrintable(fenetre.windowTitle()));
}

} // namespace vel::test
