#pragma once

#include <QStringList>

#include <functional>

#include "app/UserMessages.h"

// Records what the program would show instead of opening message boxes.
class RecordingMessages : public zerlok::UserMessages {
public:
    QStringList messages;
    QStringList errors;
    QStringList notices;
    QStringList questions;
    bool answer = false; // what confirm() answers
    std::function<bool(const QString&, const QString&)> confirmWith; // when set, asks this instead

    void showMessage(const QString& text) override { messages << text; }
    void showError(const QString& text) override { errors << text; }
    bool confirm(const QString& text, const QString& caption) override
    {
        questions << text;
        return confirmWith ? confirmWith(text, caption) : answer;
    }
    void showNotice(const QString& text) override { notices << text; }
};
