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

QtMinuterie::QtMinuterie(std::function<void()> tic, QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [tic = std::move(tic)] { tic(); });
}

void QtMinuterie::fixerIntervalle(int ms)
{
    intervalle_ = ms < 0 ? 0 : ms;
    if (intervalle_ == 0)
        timer_.stop();
    else
        timer_.start(intervalle_);
}

} // namespace vel
