#pragma once

#include <QList>
#include <QStringList>

#include <functional>

#include "ui/UserMessages.h"

// Records what the program would show instead of opening message boxes.
class RecordingMessages : public zerlok::UserMessages {
public:
    QStringList messages;
    QStringList errors;
    QStringList notices;
    QList<zerlok::Notice> noticeKinds; // the kind of each of `notices`
    QList<zerlok::Notice> cleared;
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
    void showNotice(zerlok::Notice kind, const QString& text) override
    {
        notices << text;
        noticeKinds << kind;
    }
    void clearNotice(zerlok::Notice kind) override { cleared << kind; }
};
