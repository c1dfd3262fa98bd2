#pragma once

class QSettings;
class QWidget;

// Saves and restores the state of a whole tree of controls: inside a group named after the
// widget, for every named descendant (names holding "qt_" are Qt's own and skipped) its
// ".size", ".enabled" and ".pos", and its value under a key with the class suffix
// (".QLineEdit", ".QSpinBox", ".QComboBox", ...).
class SettingsDataControl
{
public:
    static void save(const QWidget *widget, QSettings &settings);
    // Keys that are absent leave their control as it is. Signals fire as if the user had made
    // the change, so a page recomputes what depends on the restored values.
    static void restore(QWidget *widget, QSettings &settings);
};
