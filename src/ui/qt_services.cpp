#include "ui/qt_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace vel {

void QtServiceMessages::information(const QString &texte)
{
    QMessageBox::information(QApplication::activeWindow(), TitreApplication, texte, QMessageBox::Ok);
}

bool QtServiceMessages::question(const QString &texte)
{
    return QMessageBox::question(QApplication::activeWindow(), TitreApplication, texte,
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void QtServiceMessages::terminer()
{
    termine_ = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

} // namespace vel
