#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

#include "imaging/PlateLibrary.h"
#include "panel/PanelControls.h"

class QScrollArea;

namespace Ui {
class TForm1;
}

namespace zerlok {

class CameraSession;
class PhotoPipeline;
class TForm2;
class TForm4;
class UserMessages;
class SettingsPanel;
class SelectorCommands;
class ImageRequests;
class PanelStatus;
class ImageDisplay;
class CameraDiscovery;
class RememberedSettings;
class WeightGrid;
class DialogButtons;

// What the program is started with.
struct StartupOptions {
    QStringList arguments;   // the positional command-line arguments
    QString pluginDirectory; // the program's own folder, where the plate plug-in is looked for
    QList<QHostAddress> discoveryTargets; // where the discovery request goes; the limited broadcast when empty
    std::optional<quint16> port;          // the camera port, when not the default (an argument still wins)
    bool rememberSettings = false;        // read and write what the tool remembers between runs
};

// The main window: a view of one camera session. It finds cameras, connects and disconnects, shows
// the camera's images and messages, and holds the settings panel, whose groups show the session's
// state and call its commands. It owns the plate plug-in and the photo pipeline of its session.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(CameraSession& session, UserMessages& messages, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up: wires the controls, sizes and centres the window, shows the offline controls and
    // acts on the command line. The dialogs may be attached before or after it.
    void FormCreate(const StartupOptions& options);
    // The dialogs that the panel's buttons open.
    void attachDialogs(TForm2* networkDialog, TForm4* adjustmentsDialog);

    Ui::TForm1& controls() { return *ui_; }
    // The widget that holds the designed controls (the window's client area, scrolled if needed).
    QWidget& clientArea() { return *client_; }
    CameraSession& session() { return session_; }
    PhotoPipeline& photos() { return *photos_; }
    TForm2& networkDialog() { return *networkDialog_; }
    TForm4& adjustmentsDialog() { return *adjustmentsDialog_; }
    UserMessages& messages() { return messages_; }
    SettingsPanel& panel() { return *panel_; }
    SelectorCommands& selectorCommands() { return *selectors_; }
    ImageRequests& imageRequests() { return *imageRequests_; }
    WeightGrid& weightGrid() { return *weightGrid_; }
    DialogButtons& dialogButtons() { return *dialogButtons_; }
    CameraDiscovery& discovery() { return *discovery_; }

    int cameraPort() const;
    bool commandLineGiven() const { return commandLineGiven_; }
    bool connected() const;

    void atualizarButtonClick();
    void conectarButtonClick();
    void desconectarButtonClick();
    static bool isValidCameraAddress(const QString& text);

    // The size of the window's client area, the designed layout (which scrolls when the screen is
    // smaller); setting it sizes the window (which keeps a fixed size otherwise), as does setting
    // the outer width, frame included.
    QSize clientSize() const;
    void setClientWidth(int width);
    void setClientHeight(int height);
    void setWindowWidth(int width);

signals:
    // The connect sequence has run: the panel is shown and the status poll is on its way.
    void cameraConnected();

protected:
    void closeEvent(QCloseEvent* event) override;   // FormClose
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void wireSession();
    void createPanel();
    PanelControls panelControls();
    void onConnected();
    void onConnectFailed(int code);
    void onLinkLost(int code);
    void goOffline();
    void cancelConnecting();
    void showCameraMessage(const QString& text);
    void Edit1ReturnPressed();
    void readCommandLine(const QStringList& arguments);
    void loadPlateLibrary(const QString& directory);
    void restoreSettings();
    void offerRecentAddresses();
    void applyCaption();
    void centreOnScreen();
    void fitToScreen();
    // Moves the window back inside the screen's available area (as far as it fits).
    void keepOnScreen();

    std::unique_ptr<Ui::TForm1> ui_;
    CameraSession& session_;
    UserMessages& messages_;
    PlateLibrary plateLibrary_;
    std::unique_ptr<PhotoPipeline> photos_;
    QScrollArea* scroll_; // the client area, scrolled when the screen is smaller than the window
    QWidget* client_;     // the designed layout
    bool placeAfterResize_ = false;
    TForm2* networkDialog_ = nullptr;
    TForm4* adjustmentsDialog_ = nullptr;

    PanelControls panelControls_;
    std::unique_ptr<SettingsPanel> panel_;
    std::unique_ptr<SelectorCommands> selectors_;
    std::unique_ptr<ImageRequests> imageRequests_;
    std::unique_ptr<PanelStatus> panelStatus_;
    std::unique_ptr<WeightGrid> weightGrid_;
    std::unique_ptr<DialogButtons> dialogButtons_;
    std::unique_ptr<ImageDisplay> imageDisplay_;
    std::unique_ptr<CameraDiscovery> discovery_;
    std::unique_ptr<RememberedSettings> settings_;

    bool commandLineGiven_ = false;
};

} // namespace zerlok
