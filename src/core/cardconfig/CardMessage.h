#pragma once

#include <QCoreApplication>

#include <QList>
#include <QString>

// A text the page shows in a message box; the core only returns it.
struct CardMessage
{
    QString title;
    QString text;

    bool operator==(const CardMessage &o) const { return title == o.title && text == o.text; }
};

using CardMessages = QList<CardMessage>;

namespace CardMessageText {
inline QString warningTitle() { return QCoreApplication::translate("CardMessage", "警告"); }
inline QString noticeTitle() { return QCoreApplication::translate("CardMessage", "提示"); }
} // namespace CardMessageText
