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

// The weight edits in the order the camera sends and takes the weights: row by row from the top,
// each row from the left; coordXY is column X of row Y.
const char* const kFrameOrder[16] = {"coord00Edit", "coord10Edit", "coord20Edit", "coord30Edit",
                                     "coord01Edit", "coord11Edit", "coord21Edit", "coord31Edit",
                                     "coord02Edit", "coord12Edit", "coord22Edit", "coord32Edit",
                                     "coord03Edit", "coord13Edit", "coord23Edit", "coord33Edit"};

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
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(form->findChild<SettingEdit*>(kFrameOrder[i])->text(), QString::number(i)) << kFrameOrder[i];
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
        for (int i = 0; i < 16; ++i)
            form->findChild<SettingEdit*>(kFrameOrder[i])->setText(c.text(i));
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
    EXPECT_EQ(takeSent(), Bytes{}); // waits for whatever the link has sent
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
    EXPECT_EQ(takeSent(), Bytes{}); // waits for whatever the link has sent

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
    EXPECT_TRUE(session->replyFlags().accepts(0x4F));
    EXPECT_EQ(ui().pesosButton->text(), "Salvar pesos");
    for (QWidget* control : {static_cast<QWidget*>(ui().coord11Edit), static_cast<QWidget*>(ui().Shape2)}) {
        const QPoint inside = control->geometry().topLeft() + QPoint(1, 5); // away from the lines' crossings
        EXPECT_EQ(form->childAt(inside), control) << control->objectName().toStdString();
    }
    EXPECT_FALSE(ui().entrada1Shape->isVisible()); // the window's other shapes are not part of the grid
}
