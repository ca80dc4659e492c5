#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "FakeCamera.h"
#include "RecordingMessages.h"
#include "app/TForm1.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "protocol/Polls.h"
#include "session/CameraSession.h"
#include "ui_TForm1.h"
#include "ui_TForm4.h"

// The three windows as the program creates them, with message boxes recorded.
class WindowFixture : public ::testing::Test {
public:
    enum class DialogsCreated { BeforeStartUp, AfterStartUp };

protected:
    void start(const QStringList& arguments = {}, const QString& pluginDirectory = QString())
    {
        startWith({arguments, pluginDirectory, {}, std::nullopt});
    }

    // The program creates the dialogs before the window starts up; either order must work alike.
    void startWith(const zerlok::StartupOptions& options, DialogsCreated order = DialogsCreated::BeforeStartUp)
    {
        adjustments.reset(); // the dialogs go before the window that parents them, the session last
        network.reset();
        form.reset();
        session = std::make_unique<zerlok::CameraSession>();
        form = std::make_unique<zerlok::TForm1>(*session, messages);
        if (order == DialogsCreated::BeforeStartUp)
            createDialogs();
        form->FormCreate(options);
        if (order == DialogsCreated::AfterStartUp)
            createDialogs();
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    void createDialogs()
    {
        network = std::make_unique<zerlok::TForm2>(*session, form.get());
        adjustments = std::make_unique<zerlok::TForm4>(*session, messages, form.get());
        form->attachDialogs(network.get(), adjustments.get());
    }

    // Starts connected to the fake camera and waits for the connect sequence's bytes.
    void startConnected()
    {
        start({"127.0.0.1", QString::number(camera.port())});
        ASSERT_TRUE(camera.waitForBytes(kConnectSequenceLength));
        ASSERT_TRUE(form->connected());
        camera.clearReceived();
    }

    // Sends bytes as the camera and waits until the window has read and handled them.
    void reply(const zerlok::Bytes& bytes)
    {
        camera.send(bytes);
        EXPECT_TRUE(QTest::qWaitFor([&] { return session->link().bytesReceived() >= camera.totalSent(); }, 3000));
    }

    // Makes the window's next request for `code` acceptable, as a query of it would.
    void expect(std::uint8_t code) { session->replyFlags().expect(code); }

    // Everything the tool has sent since the last call, once the camera has received all of it.
    zerlok::Bytes takeSent()
    {
        const quint64 sent = session->link().bytesSent();
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera.totalReceived() >= sent; }, 3000));
        zerlok::Bytes received = camera.received();
        camera.clearReceived();
        return received;
    }

    Ui::TForm1& ui() { return form->controls(); }
    Ui::TForm4& adjustmentsUi() { return adjustments->controls(); }

    static constexpr std::size_t kConnectSequenceLength = 68 + 5;

    FakeCamera camera;
    RecordingMessages messages;
    std::unique_ptr<zerlok::CameraSession> session;
    std::unique_ptr<zerlok::TForm1> form;
    std::unique_ptr<zerlok::TForm2> network;
    std::unique_ptr<zerlok::TForm4> adjustments;
};
