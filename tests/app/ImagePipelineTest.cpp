/*
 * Drives the tool's window against a simulated camera and follows images from the request to the
 * picture shown, the file saved and the notices raised. A test connects, usually picks a format,
 * then clicks for a photo or ticks for a stream and waits for images to complete before looking at
 * results. Camera options and stream faults are passed in when connecting, so they are set up
 * first. Where the simulator cannot produce the wanted bytes, its automatic replies are switched
 * off and hand-built ones are sent through the same link.
 */
#include "SimulatedCamera.h"

#include <QBuffer>
#include <QRegularExpression>

#include "imaging/BayerLayout.h"
#include "protocol/Commands.h"

using namespace zerlok;

namespace {

// Changes the major version and leaves the other options at their defaults. The cast keeps eight
// bits, so major has to lie between 0 and 255.
sim::CameraOptions firmware(int major)
{
    sim::CameraOptions options;
    options.version.major = static_cast<std::uint8_t>(major);
    return options;
}

// Lays out a reply as 0xAA, code, format, the data length in four bytes with the lowest first,
// then the data. The 12 bytes of "not a bitmap" with code 2 and format 0 give AA 02 00 0C 00 00 00
// before the text.
QByteArray imageReply(std::uint8_t code, std::uint8_t format, const QByteArray& data)
{
    QByteArray out;
    out.append(char(0xAA)).append(char(code)).append(char(format));
    const auto n = static_cast<std::uint32_t>(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((n >> shift) & 0xFF));
    return out + data;
}

} // namespace

using ImagePipeline = SimulatedCamera;

TEST_F(ImagePipeline, JpegPhotoIsShownWithItsPlateAndSavedUnderItsName)
{
    connect();
    selectFormat("JPG");
    ui().fotoButton->click();
    ASSERT_TRUE(waitForImages(1));
    EXPECT_TRUE(ui().Image1->isVisible());
    EXPECT_EQ(ui().Image1->size(), QSize(752, 480));
    EXPECT_EQ(form->clientSize().height(), 816);

    const QStringList saved = savedPhotos();
    ASSERT_EQ(saved.size(), 1);
    // number, time, the camera's plate and its colour suffix
    EXPECT_TRUE(QRegularExpression(R"(^0_\d{12}_[A-Z0-9]{7}_[BV]\.jpg$)").match(saved[0]).hasMatch()) << saved[0].toStdString();
    const QByteArray bytes = savedBytes(saved[0]);
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_TRUE(bytes.endsWith("\xFF\xD9"));
    // Fields count from zero, so "0_123456789012_ABC1234_V.jpg" yields "ABC1234". The plate in the
    // name must be the one written inside the file.
    EXPECT_TRUE(bytes.contains(";Placa=" + saved[0].section('_', 2, 2).toLatin1()));
    EXPECT_TRUE(messages.notices.isEmpty());
}

TEST_F(ImagePipeline, ContinuousPhotosChainUntilUnticked)
{
    connect();
    selectFormat("JPG");
    ui().fotocontinuaCheck->setChecked(true);
    EXPECT_TRUE(ui().fpsLabel->isVisible());
    ASSERT_TRUE(waitForImages(5));
    ui().fotocontinuaCheck->setChecked(false); // asks for one last photo
    // Every photo asked for arrives, and none is asked for after the last: once the camera has all
    // the tool sent, there are as many photos as requests (a chain still running is one ahead).
    const Bytes frames = commands::photoRequest(1, 100);
    const QByteArray request(reinterpret_cast<const char*>(frames.data()), static_cast<qsizetype>(frames.size()));
    const auto settled = [&] {
        // The byte comparison comes first because a request still on its way would be missing from
        // the count, and the photos could then seem to match too early.
        return static_cast<quint64>(camera->received().size()) == session->link().bytesSent() &&
               camera->received().count(request) == completed();
    };
    ASSERT_TRUE(QTest::qWaitFor(settled, 5000)) << completed() << " photos, " << camera->received().count(request) << " requests";
    EXPECT_EQ(savedPhotos().size(), completed());
}

TEST_F(ImagePipeline, VideoRunsInEveryFormatAndIsNeverSaved)
{
    for (int major : {9, 11}) {
        connect(firmware(major));
        // The list is read again after each connect, so the loop covers the formats the window
        // offers for that firmware.
        for (const QString& format : ui().redeRadio->items()) {
            selectFormat(format);
            ui().videoCheck->setChecked(true);
            // Video takes the poll off its timer; unticking the box must start the timer again, or
            // polling would stay stopped after video.
            EXPECT_FALSE(session->pollTimer().isActive());
            EXPECT_TRUE(waitForImages(10)) << format.toStdString();
            EXPECT_EQ(ui().Image1->image().size(), QSize(752, 480)) << format.toStdString();
            ui().videoCheck->setChecked(false);
            EXPECT_TRUE(session->pollTimer().isActive());
        }
        EXPECT_TRUE(savedPhotos().isEmpty());
        EXPECT_TRUE(messages.notices.isEmpty()) << messages.notices.join('\n').toStdString();
    }
}

TEST_F(ImagePipeline, BayerPhotoIsSavedAsTheConvertedBitmap)
{
    connect(firmware(9));
    for (const QString& format : {QString("BYR"), QString("BWB")}) {
        selectFormat(format);
        ui().fotoButton->click();
        ASSERT_TRUE(waitForImages(1));
    }
    const QStringList saved = savedPhotos();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_TRUE(saved[0].endsWith(".byr"));
    EXPECT_TRUE(saved[1].endsWith(".bwb"));
    for (const QString& name : saved) {
        const QByteArray bytes = savedBytes(name);
        // The extension keeps the camera's format, but the content is a complete bitmap: the full
        // converted size and the "BM" signature.
        EXPECT_EQ(bytes.size(), static_cast<qsizetype>(bayer::kBmpSize));
        EXPECT_TRUE(bytes.startsWith("BM"));
    }
    EXPECT_EQ(ui().Image1->image().size(), QSize(752, 480));
}

TEST_F(ImagePipeline, LargePicturesAreShownAtAFractionAndStretchedOnRequest)
{
    sim::CameraOptions options;
    options.size = sim::ImageSize::Large;
    connect(options);
    selectFormat("JPG");
    for (bool stretch : {false, true}) {
        ui().stretchCheck->setChecked(stretch);
        ui().fotoButton->click();
        ASSERT_TRUE(waitForImages(1));
        // Both rounds expect the same view size and the same decoded size; stretching changes how
        // the view draws a photo, not what it holds.
        EXPECT_EQ(ui().Image1->size(), QSize(800, 600));
        EXPECT_EQ(ui().Image1->stretch(), stretch);
        EXPECT_EQ(ui().Image1->image().size(), QSize(1600, 1200)); // a photo is decoded whole
    }
}

// Video frames larger than the image area are decoded only as far as Image1 shows them, by the
// path "Redimensionar" selects when the frame completes: the middle part, or the whole reduced.
TEST_F(ImagePipeline, LargeVideoFramesAreDecodedAsShownAtEachFrame)
{
    // Red grows to the right, green grows downwards and blue alternates in squares of 40 pixels,
    // so a wrong crop or scale changes the colours. At (400, 300) red and green are both 63 and
    // blue is 200, since 10 + 7 is odd.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 1600, y * 255 / 1200, (x / 40 + y / 40) % 2 ? 200 : 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    // The reference is decoded from the JPEG and not taken from the drawn picture, because
    // compression alters pixels and the unstretched case is compared exactly.
    const QImage whole = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);

    connect();
    camera->setAutoReply(false);
    // Going back to false at the end shows that the choice is made anew for each frame, in both
    // directions.
    for (bool stretch : {false, true, false}) {
        ui().stretchCheck->setChecked(stretch);
        // A video reply that nobody asked for: the video box is not ticked, yet the frame is
        // shown.
        camera->sendToClients(imageReply(0x01, 1, jpeg));
        ASSERT_TRUE(waitForImages(1));
        const QImage shown = ui().Image1->image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(800, 600));
        EXPECT_EQ(ui().Image1->size(), QSize(800, 600));
        if (!stretch) {
            // The middle part starts at (1600 - 800) / 2 = 400 across and (1200 - 600) / 2 = 300
            // down.
            EXPECT_EQ(shown, whole.copy(400, 300, 800, 600));
            continue;
        }
        for (QPoint corner : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599)}) {
            const QRgb got = shown.pixel(corner);
            // Halving maps each shown pixel to a 2 by 2 block, and the added 1 picks the outermost
            // pixel of that block: (799, 599) becomes (1599, 1199), while (0, 0) stays. A reduced
            // pixel blends its neighbours, hence the tolerance in the checks below.
            const QRgb want = whole.pixel(corner * 2 + QPoint(corner.x() ? 1 : 0, corner.y() ? 1 : 0));
            EXPECT_NEAR(qRed(got), qRed(want), 12) << corner.x() << "," << corner.y();
            EXPECT_NEAR(qGreen(got), qGreen(want), 12) << corner.x() << "," << corner.y();
            EXPECT_NEAR(qBlue(got), qBlue(want), 12) << corner.x() << "," << corner.y();
        }
    }
    EXPECT_TRUE(messages.notices.isEmpty()) << messages.notices.join('\n').toStdString();
}

TEST_F(ImagePipeline, BrokenJpegEndIsToldWithoutStoppingTheStream)
{
    sim::CameraOptions options;
    options.badJpegEnd = true;
    connect(options);
    selectFormat("JPG");
    ui().fotoButton->click();
    ASSERT_TRUE(waitForImages(1));
    EXPECT_EQ(messages.notices, QStringList{"Imagem invalida! Não começa com FFD8 ou não termina com FFD9!"});
    // The notice does not hold back the file: a photo with a bad end is still written.
    EXPECT_EQ(savedPhotos().size(), 1); // saved as received

    ui().fotoButton->click(); // later replies are parsed as before
    EXPECT_TRUE(waitForImages(1));
}

TEST_F(ImagePipeline, UnreadableImagesAreToldAndPhotosStillSaved)
{
    connect();
    // Typing leaves this edit pending until the camera acknowledges it. That makes it a probe for
    // whether the parser is still in step after the two bad images.
    ui().delayEdit->setFocus();
    QTest::keyClicks(ui().delayEdit, "7");
    camera->setAutoReply(false);
    // The size is given because the literal holds a zero byte, where a plain C string would end
    // after two bytes. The AA 18 01 inside is image data that looks like the acknowledgement and
    // has to be skipped by length.
    QByteArray brokenJpeg("\xFF\xD8\x00\x01\x02\x03\xAA\x18\x01\xFF\xD9", 11);
    camera->sendToClients(imageReply(0x02, 1, brokenJpeg) + imageReply(0x02, 0, "not a bitmap") +
                          QByteArray("\xAA\x18\x01", 3));
    ASSERT_TRUE(waitForImages(2));
    EXPECT_EQ(messages.notices.size(), 2);
    EXPECT_TRUE(messages.notices[0].startsWith("Imagem ilegível"));
    EXPECT_EQ(savedPhotos().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui().delayEdit->isPending(); }, 2000)); // the ack after them
}

TEST_F(ImagePipeline, BmpTrailerNamesThePhoto)
{
    sim::CameraOptions options = firmware(9);
    options.bmpTrailer = true;
    connect(options);
    selectFormat("BMP");
    ui().fotoButton->click();
    ASSERT_TRUE(waitForImages(1));
    const QStringList saved = savedPhotos();
    ASSERT_EQ(saved.size(), 1);
    // With the trailer on, the BMP name carries a seven-character plate but no colour suffix.
    EXPECT_TRUE(QRegularExpression(R"(^0_\d{12}_[A-Z0-9]{7}\.bmp$)").match(saved[0]).hasMatch()) << saved[0].toStdString();
}

TEST_F(ImagePipeline, PlatePluginAddsItsReadingToNameAndCaption)
{
    connect({}, {}, ZERLOK_TEST_PLUGIN_ROOT "/full");
    EXPECT_TRUE(form->windowTitle().contains("         KBI: ")) << form->windowTitle().toStdString();
    selectFormat("JPG");
    ui().fotoButton->click();
    // The file name is what gets checked, so this waits for the saved file and not just for the
    // image.
    const QStringList saved = waitForSavedPhotos(1);
    ASSERT_EQ(saved.size(), 1);
    // the camera's plate, then "_" and the plug-in's reading, then the colour
    EXPECT_TRUE(QRegularExpression(R"(^0_\d{12}_[A-Z0-9]{7}_[^_]+_[BV]\.jpg$)").match(saved[0]).hasMatch())
        << saved[0].toStdString();
}

// Tiny writes, garbage between replies and CRC bytes after them: every photo still arrives whole
// and the status replies around it are still shown.
TEST_F(ImagePipeline, StreamFaultsAreSurvived)
{
    // Each round switches on exactly one fault, so a failure printed with its knob points to the
    // cause: 0 chunks, 1 garbage, 2 CRC bytes.
    for (int knob = 0; knob < 3; ++knob) {
        sim::StreamFaults faults;
        faults.chunk = knob == 0;
        faults.garbage = knob == 1;
        faults.replyCrc = knob == 2;
        connect({}, faults);
        selectFormat("JPG");
        for (int photo = 0; photo < 2; ++photo) {
            ui().fotoButton->click();
            ASSERT_TRUE(waitForImages(1, 10000)) << knob;
        }
        EXPECT_EQ(savedPhotos().size(), 2) << knob;
        EXPECT_EQ(ui().Image1->image().size(), QSize(752, 480));
        EXPECT_TRUE(messages.notices.isEmpty()) << messages.notices.join('\n').toStdString();
        // Empties the folder so that the next round's count of two starts from zero.
        for (const QString& name : savedPhotos())
            QFile::remove(photos.filePath(name));
    }
}

TEST_F(ImagePipeline, LinkDroppedInTheMiddleOfAnImageGoesOfflineAndReconnects)
{
    // The first round cuts the link inside an image, the second announces an impossible length.
    // Both must end offline, but the parser is left in different states.
    for (bool huge : {false, true}) {
        sim::StreamFaults faults;
        faults.dropMidImage = !huge;
        faults.hugeLength = huge;
        connect({}, faults);
        selectFormat("JPG");
        ui().fotoButton->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->connected(); }, 5000)) << huge;
        const QString closed = "Conexão com 127.0.0.1 encerrada pela câmera.";
        if (huge) {
            // 512 MiB is no camera's image: the header is dropped at once, not read.
            EXPECT_TRUE(session->parser().betweenReplies());
            EXPECT_EQ(messages.notices, (QStringList{"Imagem ilegível: a câmera anunciou 536870912 bytes, mais do que o "
                                                     "programa aceita.",
                                                     closed}));
            EXPECT_EQ(messages.noticeKinds, (QList<Notice>{Notice::UnreadableImage, Notice::LinkClosed}));
        } else {
            EXPECT_EQ(session->parser().currentCode(), 0x02); // the cut reply stays open until the next connect
            EXPECT_EQ(messages.notices, QStringList{closed});
            EXPECT_EQ(messages.noticeKinds, QList<Notice>{Notice::LinkClosed});
        }
        // Forgets the notices of the failure, so the last check sees just those raised by the
        // reconnect.
        messages = {};

        form->conectarButtonClick(); // the faults fire once: this time the photo arrives whole
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 5000));
        // Connecting has to reset the parser: with the cut reply still open, the first bytes of
        // the new link would be taken as the rest of the old image.
        EXPECT_TRUE(session->parser().betweenReplies());
        ui().fotoButton->click();
        EXPECT_TRUE(waitForImages(1)) << huge;
        EXPECT_TRUE(messages.notices.isEmpty());
    }
}

// Photos that cannot be saved because the typed folder does not exist are told once per folder.
TEST_F(ImagePipeline, MissingFolderIsToldOnceForEachFolderTyped)
{
    connect();
    selectFormat("JPG");
    // Three photos but two notices: typing the same missing folder again is not a new folder,
    // while a different one is told afresh.
    for (const QString& folder : {photos.filePath("absent"), photos.filePath("absent"), photos.filePath("other")}) {
        ui().dirEdit->setText(folder);
        ui().fotoButton->click();
        ASSERT_TRUE(waitForImages(1));
    }
    EXPECT_EQ(messages.notices, (QStringList{"O diretório " + photos.filePath("absent") +
                                                 " não existe: as fotos não estão sendo salvas.",
                                             "O diretório " + photos.filePath("other") +
                                                 " não existe: as fotos não estão sendo salvas."}));
    EXPECT_EQ(messages.noticeKinds, (QList<Notice>{Notice::MissingFolder, Notice::MissingFolder}));
    EXPECT_TRUE(savedPhotos().isEmpty());
}
