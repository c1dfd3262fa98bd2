/*
 * Joins the thirteen field strings in frame order into one hex text, unchanged.
 */
#include "Command.h"

Command::Command(QObject *parent) : QObject(parent) {}

QString Command::frameText() const
{
    return head + status + code + source + board + reserved1 + destAddr1 + destAddr2 + direction
        + reserved2 + address + length + data;
}
