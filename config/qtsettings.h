#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QtKelvora;

// The settings dialog: every setting edited on a live preview, stored when
// the dialog is destroyed.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    ~QtSettings() override;

    QDate buildDate() const;

private:
    QComboBox *newLogoList(QWidget *parent) const;
    QLabel *newStoreNote(QWidget *parent) const;

    QtKelvora *m_livePreview = nullptr;
};
