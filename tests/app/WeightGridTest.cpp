#include "WindowFixture.h"

#include "panel/WeightGrid.h"
#include "ui/SettingEdit.h"

using namespace zerlok;

using WeightGridTest = WindowFixture;

namespace {

Bytes weightsReply()
{
    Bytes reply{0xAA, 0x4F};
    for (std::uint8_t i = 0; i < 16; ++i)
        reply.push_back(i);
    return reply;
}

} // namespace

TEST_F(WeightGridTest, FirstPressShowsTheGridAndAsksForTheWeightsWhichFillTheEditsInOrder)
{
    startConnected();
    ui().pesosButton->click();
    EXPECT_EQ(takeSent(), (Bytes{0xAA, 0x4F, 0x9E, 0x4B}));
    EXPECT_EQ(ui().pesosButton->text(), "Salvar pesos");
    EXPECT_TRUE(ui().coord21Edit->isVisible());
    EXPECT_TRUE(ui().Shape6->isVisible());

    reply(weightsReply());
    const auto edits = WeightGrid::editsInFrameOrder(ui());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(edits[i]->text(), QString::number(i));
    EXPECT_EQ(ui().coord21Edit->text(), "6"); // column 2 of row 1
}

TEST_F(WeightGridTest, SecondPressHidesTheGridAndSendsTheWeights)
{
    const struct {
        std::function<QString(int)> text;
        Bytes tail; // weights and CRC
    } cases[] = {
        {[](int) { return QString(); }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB4, 0x8E}},
        {[](int) { return QString("15"); }, {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0xA9, 0x4E}},
        {[](int i) { return QString::number(i); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x89, 0xDF}},
    };
    startConnected();
    for (const auto& c : cases) {
        ui().pesosButton->click();
        takeSent();
        const auto edits = WeightGrid::editsInFrameOrder(ui());
        for (int i = 0; i < 16; ++i)
            edits[i]->setText(c.text(i));
        ui().pesosButton->click();
        Bytes expected{0xAA, 0x4E};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(takeSent(), expected);
        EXPECT_EQ(ui().pesosButton->text(), "Mostrar pesos");
        EXPECT_FALSE(ui().coord00Edit->isVisible());
        EXPECT_FALSE(ui().Shape1->isVisible());
    }
}

TEST_F(WeightGridTest, TypingIsLimitedToFifteenAndSendsNothing)
{
    startConnected();
    ui().pesosButton->click();
    takeSent();
    QTest::keyClicks(ui().coord12Edit, "20");
    EXPECT_EQ(ui().coord12Edit->text(), "15");
    QTest::qWait(50);
    EXPECT_EQ(takeSent(), Bytes{});
}

TEST_F(WeightGridTest, DisconnectingHidesTheGridWithoutSending)
{
    startConnected();
    ui().pesosButton->click();
    takeSent();
    ui().coord00Edit->setText("7");
    form->desconectarButtonClick();
    EXPECT_EQ(ui().pesosButton->text(), "Mostrar pesos");
    EXPECT_FALSE(ui().coord00Edit->isVisible());
    EXPECT_TRUE(camera.received().empty());

    // Connected again: the panel comes back, the grid stays hidden.
    form->conectarButtonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->connected(); }, 3000));
    EXPECT_TRUE(ui().pesosButton->isVisible());
    EXPECT_FALSE(ui().coord00Edit->isVisible());
}

TEST_F(WeightGridTest, GridLiesOverTheImageAndWorksOffline)
{
    start();
    ui().Image1->show();
    ui().pesosButton->click();
    EXPECT_TRUE(form->replyFlags().accepts(0x4F));
    EXPECT_EQ(ui().pesosButton->text(), "Salvar pesos");
    for (QWidget* control : {static_cast<QWidget*>(ui().coord11Edit), static_cast<QWidget*>(ui().Shape2)}) {
        const QPoint inside = control->geometry().topLeft() + QPoint(1, 5); // away from the lines' crossings
        EXPECT_EQ(form->childAt(inside), control) << control->objectName().toStdString();
    }
    EXPECT_FALSE(ui().entrada1Shape->isVisible()); // the window's other shapes are not part of the grid
}
