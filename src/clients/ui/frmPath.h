#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;
class ServerFields;

// What the directory dialog is asked for; the mode decides caption, prompt, start path and
// what OK does with the chosen folder.
enum class PathDialogMode {
    AccountingDirectory,  // the accounting program's data directory of a client
    DataDirectory,        // move the whole data directory
    Backup,               // back the current client up into a folder
};

// The directory dialog: a path box, the mounted volumes and a folder tree to pick from, and
// the checks that create a missing folder before the mode's action runs. For the data directory
// it offers a database server instead of a folder: OK on a server that holds the program's
// data makes it the data directory.
class frmPath : public QDialog {
    Q_OBJECT
public:
    explicit frmPath(PathDialogMode mode, QWidget* parent = nullptr);

    PathDialogMode mode() const { return mode_; }
    // The folder confirmed with OK (accounting-directory mode); empty until then.
    QString chosenPath() const { return chosenPath_; }

    // The folder the path box shows when the dialog opens in this mode.
    static QString startPath(PathDialogMode mode);

    void done(int result) override;

private:
    void buildVolumes();
    int volumeIndexFor(const QString& path) const;
    void showVolume(int index);
    void volumeChosen(int index);
    void keepStartInView();
    void takeTreePath(const QString& path);
    void pathEdited();
    void kindChosen();
    void confirm();
    void confirmServer();

    PathDialogMode mode_;
    QString chosenPath_;
    QString startPath_;
    int treeVolume_ = -1;  // combo index of the volume the tree shows
    bool placingTree_ = false;
    // The tree keeps the start folder in view while its folders load, until the user moves it.
    bool followStart_ = false;

    QLabel* lblPrompt_;
    // Data directory mode: a folder or a server.
    QRadioButton* optOrdner_ = nullptr;
    QRadioButton* optServer_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ServerFields* server_ = nullptr;
    QLineEdit* txtboxPath_;
    QComboBox* comboVolume_;
    QTreeView* treeDirectory_;
    QFileSystemModel* directories_;
    QPushButton* cmdOK_;
};
