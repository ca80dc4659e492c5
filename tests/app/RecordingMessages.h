#pragma once

#include <QStringList>

#include "app/UserMessages.h"

// Records what the program would show instead of opening message boxes.
class RecordingMessages : public zerlok::UserMessages {
public:
    QStringList messages;
    QStringList errors;
    QStringList notices;

    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override { errors << text; }
    void showNotice(const QString& text) override { notices << text; }
};
