#pragma once

#include "scenesetup.h"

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
    explicit QtSettings(const SceneSetup &setup, QWidget *parent = nullptr);
    ~QtSettings() override;

    // Whether the settings have been stored; false before the dialog has
    // tried, and after a write that failed.
    bool saved() const { return m_written && m_written->saved(); }

    void done(int result) override;

    // Takes `file` as the user's own picture and shows it. A picture that
    // cannot be used gets a warning naming the file and the reason, and
    // nothing changes. Returns that reason, empty on success.
    QString useOwnPicture(const QString &file);

private:
    // One setting of the preview's, changed by its control.
    template <typename Value>
    void change(Value SceneSettings::*setting, Value value);
    QComboBox *newLogoList(QWidget *parent);
    void showOwnPictureRow();
    void logoIndexChanged(int index);
    void logoActivated(int index);
    void chooseOwnPicture();
    void showLogoIndex(int index);
    void warnPictureRefused(const QString &file, const QString &reason);
    QLabel *newStoreNote(QWidget *parent) const;
    bool writeOnce();
    void warnNotSaved();

    QtKelvora *m_livePreview = nullptr;
    QComboBox *m_logos = nullptr;
    int m_iconSide = 0;
    int m_logoIndex = 0;              // the list index the preview shows
    bool m_logoIndexChanged = false;  // since the user last chose a row
    std::optional<SettingsWriteResult> m_written;
};
