#include "WindowFixture.h"

#include <QUdpSocket>

#include "app/CameraDiscovery.h"
#include "discovery/DiscoveryCodec.h"

using namespace zerlok;

namespace {

// A camera's discovery side on 127.0.0.1: records the requests and answers their sender.
class FakeDiscoveryCamera {
public:
    // The same port number as the camera's TCP side: an address on the command line brings its port.
    explicit FakeDiscoveryCamera(quint16 port) { socket_.bind(QHostAddress::LocalHost, port); }

    quint16 port() const { return socket_.localPort(); }

    // Waits for a request; returns its bytes and remembers where it came from.
    QByteArray takeRequest(int timeoutMs = 3000)
    {
        if (!QTest::qWaitFor([&] { return socket_.hasPendingDatagrams(); }, timeoutMs))
            return {};
        QByteArray datagram(static_cast<qsizetype>(socket_.pendingDatagramSize()), '\0');
        socket_.readDatagram(datagram.data(), datagram.size(), &tool_, &toolPort_);
        return datagram;
    }

    void answer(const Bytes& bytes)
    {
        socket_.writeDatagram(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()), tool_,
                              toolPort_);
    }

private:
    QUdpSocket socket_;
    QHostAddress tool_;
    quint16 toolPort_ = 0;
};

Bytes join(std::initializer_list<Bytes> parts, std::size_t size = 0)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    if (size)
        all.resize(size, 0);
    return all;
}

} // namespace

class Discovery : public WindowFixture {
protected:
    void startDiscovering(const QStringList& arguments = {})
    {
        startWith({arguments, QString(), {QHostAddress::LocalHost}, cameraSide.port()});
    }

    // Presses "Atualizar lista" and returns the request the camera received.
    QByteArray refresh()
    {
        ui().atualizarButton->click();
        return cameraSide.takeRequest();
    }

    QStringList listed() const
    {
        QStringList entries;
        for (int i = 0; i < form->controls().ListBox1->count(); ++i)
            entries << form->controls().ListBox1->item(i)->text();
        return entries;
    }

    // Answers with `datagram`, then with a reply of 1.1.1.1 as a marker, and waits for the marker:
    // whatever the first datagram lists is on the list by then.
    QStringList listedAfter(const Bytes& datagram)
    {
        form->controls().ListBox1->clear();
        cameraSide.answer(datagram);
        cameraSide.answer(discoveryReply({1, 1, 1, 1}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains("1.1.1.1"); }, 3000));
        QStringList entries = listed();
        entries.removeOne("1.1.1.1");
        return entries;
    }

    FakeDiscoveryCamera cameraSide{camera.port()};
};

TEST_F(Discovery, RequestGoesToTheGivenAddressAndPortAndResetsTheList)
{
    startDiscovering();
    ui().ListBox1->addItem("10.0.0.1");
    const QByteArray request = refresh();
    ASSERT_EQ(request.size(), 1024);
    EXPECT_EQ(request.left(4), QByteArray("\xAA\x00\xB5\xF2", 4));
    EXPECT_EQ(request.mid(4), QByteArray(1020, '\0'));
    EXPECT_EQ(ui().ListBox1->count(), 0);
    EXPECT_EQ(ui().numCamLabel->text(), "0 eqps(s) listado(s)");
    EXPECT_TRUE(session->replyFlags().accepts(0x00));
    EXPECT_EQ(form->cameraPort(), cameraSide.port());
    EXPECT_FALSE(form->commandLineGiven());
}

TEST_F(Discovery, ListsTheAddressesInsideValidReplies)
{
    startDiscovering();
    refresh();
    const Bytes vector = {0xAA, 0x00, 0x0A, 0x00, 0xA8, 0xC0, 0x1A, 0x42};
    Bytes badCrc = vector;
    badCrc[7] ^= 1;
    const Bytes two = join({discoveryReply({10, 0, 0, 2}), discoveryReply({10, 0, 0, 10}), discoveryReply({9, 9, 9, 9})});
    const struct {
        const char* what;
        Bytes datagram;
        QStringList listed;
    } cases[] = {
        {"the documented reply", vector, {"192.168.0.10"}},
        {"two replies, a third beyond 16 bytes", two, {"10.0.0.10", "10.0.0.2"}},
        {"a reply at position 8", join({Bytes(8, 0x55), vector}), {"192.168.0.10"}},
        {"a wrong CRC", badCrc, {}},
        {"AA AA 00 ...", join({{0xAA}, vector}), {}},
        {"an empty datagram", {}, {}},
        {"one byte", {0xAA}, {}},
        {"sixteen 0xAA", Bytes(16, 0xAA), {}},
        {"a long datagram", join({vector}, 1500), {"192.168.0.10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedAfter(c.datagram), c.listed) << c.what;
}

TEST_F(Discovery, ListIsSortedAsTextKeepsDuplicatesAndCountsThem)
{
    startDiscovering();
    refresh();
    for (const Ipv4& address : {Ipv4{10, 0, 0, 2}, Ipv4{10, 0, 0, 10}, Ipv4{10, 0, 0, 2}})
        cameraSide.answer(discoveryReply(address));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().ListBox1->count() == 3; }, 3000));
    EXPECT_EQ(listed(), (QStringList{"10.0.0.10", "10.0.0.2", "10.0.0.2"}));
    EXPECT_EQ(ui().numCamLabel->text(), "3 eqp(s) listado(s)");

    // A click copies the entry into the address field.
    QListWidget* list = ui().ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(ui().Edit1->text(), "10.0.0.2");
}

// Answers are sent in bursts that the socket's queue holds, each waited for before the next, so
// that none is lost on the way and every one is heard.
class DiscoveryBursts : public Discovery {
protected:
    void answerInBursts(int answers, int burst, std::uint8_t subnet)
    {
        for (int sent = 0; sent < answers;) {
            for (const int end = std::min(answers, sent + burst); sent < end; ++sent)
                cameraSide.answer(discoveryReply({10, subnet, static_cast<std::uint8_t>(sent >> 8), static_cast<std::uint8_t>(sent)}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->discovery().answersHeard() == sent; }, 3000))
                << form->discovery().answersHeard() << " of " << sent << " heard";
        }
    }
};

TEST_F(DiscoveryBursts, AFloodOfRepliesKeepsTheListBounded)
{
    startDiscovering();
    refresh();
    answerInBursts(CameraDiscovery::kMaxListed + 500, 100, 1);
    EXPECT_EQ(ui().ListBox1->count(), CameraDiscovery::kMaxListed);
    EXPECT_EQ(ui().numCamLabel->text(), QString::number(CameraDiscovery::kMaxListed) + " eqp(s) listado(s)");
}

// Many cameras answering at the same moment must not leave the socket deaf: every answer of a
// burst is heard, and after it a new request still lists the camera that answers it.
TEST_F(DiscoveryBursts, KeepListeningAfterManyAnswersAtOnce)
{
    startDiscovering();
    for (const int answers : {65, 500, 5000}) {
        refresh();
        answerInBursts(answers, 200, 2);
        EXPECT_EQ(ui().ListBox1->count(), std::min(answers, CameraDiscovery::kMaxListed));
        refresh();
        cameraSide.answer(discoveryReply({10, 3, 0, 1}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == QStringList{"10.3.0.1"}; }, 3000))
            << "after " << answers << " answers: " << listed().size() << " listed";
    }
}

TEST_F(Discovery, WorksAgainAfterADisconnectAndAfterTheCameraClosesTheLink)
{
    startDiscovering({"127.0.0.1", QString::number(camera.port())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    EXPECT_FALSE(ui().atualizarButton->isEnabled());
    form->desconectarButtonClick();
    ASSERT_TRUE(ui().atualizarButton->isEnabled());
    EXPECT_EQ(refresh().size(), 1024);

    form->conectarButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    camera.closeLink();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().atualizarButton->isEnabled(); }, 3000));
    EXPECT_EQ(refresh().size(), 1024);
    EXPECT_TRUE(ui().ListBox1->isEnabled());
}

TEST_F(Discovery, AddressFieldKeepsTheShapeOfAnAddressWhileTyping)
{
    startDiscovering();
    const struct {
        const char* typed;
        const char* kept;
        int caret;
    } cases[] = {{"1921", "192", 3}, {"256.1", "25.1", 4}, {"1.2.3.4.5", "1.2.3.45", 8}, {".1", "1", 1},
                 {"19x2", "192", 3}};
    for (const auto& c : cases) {
        ui().Edit1->clear();
        QTest::keyClicks(ui().Edit1, c.typed);
        EXPECT_EQ(ui().Edit1->text(), c.kept) << c.typed;
        EXPECT_EQ(ui().Edit1->cursorPosition(), c.caret) << c.typed;
    }
    // A character dropped in the middle leaves the caret where it was before the key.
    ui().Edit1->setText("25.3");
    ui().Edit1->setCursorPosition(2);
    QTest::keyClick(ui().Edit1, Qt::Key_6);
    EXPECT_EQ(ui().Edit1->text(), "25.3");
    EXPECT_EQ(ui().Edit1->cursorPosition(), 2);
}

TEST_F(Discovery, AddressFieldTakesAnyTextWhenTheCommandLineGaveArguments)
{
    startDiscovering({"one", "two", "three"}); // three arguments: nothing happens, but the filter is off
    QTest::keyClicks(ui().Edit1, "camera-7.local");
    EXPECT_EQ(ui().Edit1->text(), "camera-7.local");
    EXPECT_FALSE(form->connected());
}
