// The program's QApplication: a failure thrown out of an event handler is
// reported by App.Event_UnhandledException and the program keeps running.
#pragma once
#include <QApplication>
#include <functional>

class PellivoApplication : public QApplication {
public:
    PellivoApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event the way PellivoApplication does (tests use it directly).
bool deliverReportingFailures(const std::function<bool()>& deliver);
