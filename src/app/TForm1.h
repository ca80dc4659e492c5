#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/CameraLink.h"
#include "app/LinkWatch.h"
#include "protocol/Polls.h"
#include "protocol/ReplyFlags.h"
#include "protocol/ReplyParser.h"

namespace Ui {
class TForm1;
}

namespace zerlok {

class TForm2;
class TForm4;
class UserMessages;
class SettingsPanel;
class SelectorCommands;
class ImageRequests;
class StatusReplies;
class ImageReplies;
class CameraDiscovery;
class WeightGrid;
class DialogButtons;
class DialogReplies;

// What the program is started with.
struct StartupOptions {
    QStringList arguments;   // the positional command-line arguments
    QString pluginDirectory; // the program's own folder, where the plate plug-in is looked for
    QList<QHostAddress> discoveryTargets; // where the discovery request goes; the limited broadcast when empty
    std::optional<quint16> port;          // the camera port, when not the default (an argument still wins)
};

// The main window. It is the application: it owns the camera link, the receive parser and its
// reply flags, the polls, the settings panel and the image display, and it starts, connects,
// disconnects and closes.
class TForm1 : public QWidget, private ReplySink {
    Q_OBJECT

public:
    static constexpr int kDefaultCameraPort = 50000;

    explicit TForm1(UserMessages& messages, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up: wires the controls, sizes and centres the window, shows the offline controls and
    // acts on the command line. Runs before the dialogs exist.
    void FormCreate(const StartupOptions& options);
    // The two dialogs, created after the main window.
    void attachDialogs(TForm2* networkDialog, TForm4* adjustmentsDialog);

    Ui::TForm1& controls() { return *ui_; }
    TForm2& networkDialog() { return *networkDialog_; }
    TForm4& adjustmentsDialog() { return *adjustmentsDialog_; }
    UserMessages& messages() { return messages_; }
    CameraLink& clientSocket() { return clientSocket_; }
    LinkWatch& linkWatch() { return linkWatch_; }
    ReplyFlags& replyFlags() { return replyFlags_; }
    const ReplyParser& parser() const { return parser_; }
    StatusPoller& poller() { return poller_; }
    SettingsPanel& panel() { return *panel_; }
    SelectorCommands& selectorCommands() { return *selectors_; }
    ImageRequests& imageRequests() { return *imageRequests_; }
    WeightGrid& weightGrid() { return *weightGrid_; }
    DialogButtons& dialogButtons() { return *dialogButtons_; }
    CameraDiscovery& discovery() { return *discovery_; }
    QTimer& Timer1() { return timer1_; }
    QTimer& Timer3() { return timer3_; }

    int cameraPort() const { return cameraPort_; }
    bool commandLineGiven() const { return commandLineGiven_; }
    bool connected() const { return clientSocket_.connected(); }

    // Sends over the camera link; over a link that is not open nothing is sent.
    void send(const Bytes& bytes) { clientSocket_.send(bytes); }
    void statusPoll();
    void periodicPoll();
    // Drops an image reply that stopped arriving halfway; the parser looks for the next start.
    void abandonHalfReadImage() { parser_.reset(); }

    void atualizarButtonClick();
    void conectarButtonClick();
    void desconectarButtonClick();
    static bool isValidCameraAddress(const QString& text);

    void logSocketError(int code);
    void logCameraMessage(const QString& text);

    // Sets the size of the window's client area (the window keeps a fixed size otherwise), or its
    // outer width, frame included.
    void setClientWidth(int width);
    void setClientHeight(int height);
    void setWindowWidth(int width);

    // Images completed since the frame-rate display last read it.
    int frameCount = 0;

signals:
    // The connect sequence has run: the panel is shown and the status poll is on its way.
    void cameraConnected();

protected:
    void closeEvent(QCloseEvent* event) override;   // FormClose
    void resizeEvent(QResizeEvent* event) override; // FormResize

private:
    void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) override;
    void handleImage(ImageReply& image) override;

    void onCameraConnect();
    void onCameraError(int code);
    void tellLinkLost(int code);
    void Edit1ReturnPressed();
    void readCommandLine(const QStringList& arguments);
    void applyCaption();
    void centreOnScreen();
    // Moves the window back inside the screen's available area (as far as it fits).
    void keepOnScreen();
    QStringList macBytes() const;

    std::unique_ptr<Ui::TForm1> ui_;
    UserMessages& messages_;
    TForm2* networkDialog_ = nullptr;
    TForm4* adjustmentsDialog_ = nullptr;

    CameraLink clientSocket_;
    LinkWatch linkWatch_{clientSocket_}; // sees the camera's bytes before the parser acts on them
    ReplyFlags replyFlags_;
    StatusPoller poller_{replyFlags_};
    ReplyParser parser_{replyFlags_, *this};
    QTimer timer1_;
    QTimer timer3_;

    std::unique_ptr<SettingsPanel> panel_;
    std::unique_ptr<SelectorCommands> selectors_;
    std::unique_ptr<ImageRequests> imageRequests_;
    std::unique_ptr<StatusReplies> statusReplies_;
    std::unique_ptr<ImageReplies> imageReplies_;
    std::unique_ptr<WeightGrid> weightGrid_;
    std::unique_ptr<DialogButtons> dialogButtons_;
    std::unique_ptr<DialogReplies> dialogReplies_;
    std::unique_ptr<CameraDiscovery> discovery_;

    int cameraPort_ = 0;
    bool commandLineGiven_ = false;
};

} // namespace zerlok
