/*
 * Test fixture that runs a camera simulator and the program's windows in one process. A test calls
 * connect() first, which builds the server, session, main window and dialogs and waits for the
 * first status answers; the helpers then use those objects. Photos go to a temporary directory
 * that savedPhotos() and savedBytes() read back.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "RecordingMessages.h"
#include "app/TForm1.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "session/CameraSession.h"
#include "sim/CameraServer.h"
#include "ui_TForm1.h"

// The windows connected to the camera simulator running in-process on 127.0.0.1.
class SimulatedCamera : public ::testing::Test {
protected:
    void connect(zerlok::sim::CameraOptions cameraOptions = {}, zerlok::sim::StreamFaults faults = {},
                 const QString& pluginDirectory = QString())
    {
        zerlok::sim::ServerOptions options;
        // Port 0 lets the system pick a free one, so the real number is read from camera->port()
        // after start().
        options.port = 0;
        options.faults = faults;
        // Lets a test connect a second time: the old windows and session are gone before their
        // camera is replaced.
        closeWindows();
        camera = std::make_unique<zerlok::sim::CameraServer>(options, cameraOptions);
        ASSERT_TRUE(camera->start()) << camera->errorString().toStdString();
        session = std::make_unique<zerlok::CameraSession>();
        form = std::make_unique<zerlok::TForm1>(*session, messages);
        network = std::make_unique<zerlok::TForm2>(*session, form.get());
        adjustments = std::make_unique<zerlok::TForm4>(*session, messages, form.get());
        form->attachDialogs(network.get(), adjustments.get());
        form->FormCreate({{"127.0.0.1", QString::number(camera->port())}, pluginDirectory, {}, std::nullopt});
        form->show();
        ui().dirEdit->setText(photos.path());
        // Connected once the status poll's answers are shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui().versaoLabel->text().startsWith("Versao"); }, 5000));
    }

    void TearDown() override { closeWindows(); }

    // The dialogs go before the window that parents them, the session they show last.
    void closeWindows()
    {
        // A Qt parent deletes its children, so if the form went first, the dialogs would be
        // deleted once by it and again by their unique_ptr.
        adjustments.reset();
        network.reset();
        form.reset();
        session.reset();
    }

    // Waits until `count` more images have completed.
    bool waitForImages(int count, int timeoutMs = 5000)
    {
        // Counted from the moment of the call: with 7 images completed and a count of 2 it waits
        // for 9.
        const int target = completed() + count;
        return QTest::qWaitFor([&] { return completed() >= target; }, timeoutMs);
    }
    int completed() const { return static_cast<int>(session->imagesCompleted()); }

    QStringList savedPhotos() const { return QDir(photos.path()).entryList(QDir::Files, QDir::Name); }
    // The photos saved once `count` are there: a photo waiting for the plate plug-in is saved
    // when its reading comes.
    QStringList waitForSavedPhotos(int count, int timeoutMs = 5000) const
    {
        (void)QTest::qWaitFor([&] { return savedPhotos().size() >= count; }, timeoutMs);
        // Returned after a timeout as well, so the caller has to check the size.
        return savedPhotos();
    }
    QByteArray savedBytes(const QString& name) const
    {
        QFile file(photos.filePath(name));
        // A file that cannot be opened gives an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void selectFormat(const QString& name)
    {
        const int index = ui().redeRadio->items().indexOf(name);
        // indexOf() gives -1 for an unknown name, and setItemIndex(-1) would clear the selection
        // instead of failing.
        ASSERT_GE(index, 0) << name.toStdString();
        ui().redeRadio->setItemIndex(index);
    }

    Ui::TForm1& ui() { return form->controls(); }

    // Destruction runs from the bottom up, so the directory, the messages and the camera outlive
    // the session and windows that use them.
    QTemporaryDir photos;
    RecordingMessages messages;
    std::unique_ptr<zerlok::sim::CameraServer> camera;
    std::unique_ptr<zerlok::CameraSession> session;
    std::unique_ptr<zerlok::TForm1> form;
    std::unique_ptr<zerlok::TForm2> network;
    std::unique_ptr<zerlok::TForm4> adjustments;
};
