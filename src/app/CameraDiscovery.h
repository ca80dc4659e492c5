#pragma once

#include <QHostAddress>
#include <QList>
#include <QTimer>

#include <string>
#include <vector>

#include "discovery/DiscoverySocket.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace zerlok {

// The camera list of the main window: "Atualizar lista" asks the network for cameras, their
// answers fill ListBox1 (kept sorted as text, duplicates kept) with their number in numCamLabel,
// a click on an entry copies it into the address field, and the address field keeps the shape of
// a dotted address while the user types (unless the command line gave an address).
class CameraDiscovery : public QObject {
public:
    // More entries than any network holds cameras: further answers are not listed, so a flood of
    // answers cannot grow the list without bound.
    static constexpr int kMaxListed = 1024;
    // How long after a request an empty list is taken as "no camera answered".
    static constexpr int kQuietMs = 2000;

    CameraDiscovery(QListWidget& list, QLabel& countLabel, QLineEdit& addressEdit, QObject* parent = nullptr);

    // Opens the socket; without it the program runs and the list stays empty.
    void openDiscoverySocket() { socket_.open(); }
    void close() { socket_.close(); }
    // Where the request goes: the limited broadcast when empty.
    void setTargets(const QList<QHostAddress>& targets) { targets_ = targets; }
    // With an address from the command line the address field takes any text.
    void setAddressFilterOn(bool on) { filterOn_ = on; }

    void atualizarButtonClick(quint16 cameraPort);
    // The addresses heard since the last request, listed or not (beyond the bound).
    int answersHeard() const { return answersHeard_; }
    // The note in the list that no camera answered, with what to check.
    QLabel& nothingFoundNote() { return *nothingFound_; }
    void ListBox1Click();
    void Edit1Change();

private:
    void listCameras(const std::vector<std::string>& addresses);
    void tellIfNothingFound();

    QListWidget& list_;
    QLabel& countLabel_;
    QLineEdit& addressEdit_;
    DiscoverySocket socket_;
    QList<QHostAddress> targets_;
    QLabel* nothingFound_; // owned by the list's viewport
    QTimer quiet_;
    int answersHeard_ = 0;
    bool filterOn_ = true;
};

} // namespace zerlok
