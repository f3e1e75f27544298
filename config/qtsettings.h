#pragma once

#include "settingsstore.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QtKelvora;

// The settings dialog: every setting edited on a live preview, stored once:
// when the dialog closes, when the application quits (as at the end of the
// session), or at the latest when the dialog is destroyed.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    ~QtSettings() override;

    QDate buildDate() const;

    // Whether the settings have been stored; false before the dialog has
    // tried, and after a write that failed.
    bool saved() const { return m_written && m_written->saved(); }

    void done(int result) override;

private:
    QComboBox *newLogoList(QWidget *parent) const;
    QLabel *newStoreNote(QWidget *parent) const;
    SceneSettings previewSettings() const;
    bool writeOnce();
    void warnNotSaved();

    QtKelvora *m_livePreview = nullptr;
    std::optional<SettingsWriteResult> m_written;
};
