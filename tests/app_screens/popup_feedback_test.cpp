// The rate popup's feedback form against a feedback server on 127.0.0.1.
#include <httplib.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "app/feedback_outbox.h"
#include "app/feedback_sender.h"
#include "engine/store.h"
#include "facades/setting.h"
#include "popup_support.h"

namespace app_test {
namespace {

// Drives the popup's form through real HTTP: a test presses send, the sender posts from its own
// thread, and a server inside the test process records what arrives. The test then checks the
// recorded bodies together with the popup's stage. The listener thread and the test thread share
// the recorded lists, so both go through one mutex and readers get copies. Expected requests are
// awaited by count, while a marker request shows that nothing else was sent.
class FeedbackServer {
public:
    FeedbackServer() {
        server_.Post("/api/feedback", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            res.set_content("{}", "application/json");
        });
        // Binding happens here, not on the thread, so the port chosen by the system is known
        // before baseUrl() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The listen call blocks until stop(), hence the thread. The constructor then waits for
        // the loop to run, so that requests and the destructor's stop() meet a running server.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FeedbackServer() {
        // Stopping first makes the listen call return; joining first would wait forever, and
        // leaving the thread unjoined would end the process in std::thread's destructor.
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // A copy, because the handler may append while the caller is still reading, after the lock is
    // gone.
    std::vector<std::string> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    // Entry i belongs to bodies()[i], as the handler appends to both lists under one lock.
    std::vector<std::string> contentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
};

class PopupFeedbackTest : public PopupTest {
protected:
    static constexpr const char* kMarker = "marker@test.example";
    void SetUp() override {
        PopupTest::SetUp();
        ASSERT_TRUE(FeedbackSender::setBaseUrlOverride(server.baseUrl()));
    }
    void TearDown() override {
        FeedbackSender::setBaseUrlOverride("");
        PopupTest::TearDown();
    }
    // Runs frames until the server has `count` requests (the client works on its own thread).
    void waitForRequests(std::size_t count) {
        // Gives up after 1000 rounds, at least 5 seconds of sleeping, without failing the test, so
        // callers assert the count themselves. Each round also advances the popup by a frame.
        for (int i = 0; i < 1000 && server.bodies().size() < count; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Requests go out one after another, so once a marker request sent now has arrived, any
    // request the popup made before it has arrived too.
    std::vector<std::string> bodiesBeforeMarker() {
        FeedbackSender::send(kMarker, 9, "marker");
        // Wait for the marker itself: a request the popup made may still be on its way.
        const auto isMarker = [](const std::string& body) {
            // Matches anywhere in the body, so a test that used kMarker in its own form would have
            // that request filtered out too.
            return body.find(kMarker) != std::string::npos;
        };
        for (int i = 0; i < 1000; ++i) {
            const auto bodies = server.bodies();
            if (std::any_of(bodies.begin(), bodies.end(), isMarker)) break;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        auto bodies = server.bodies();
        // remove_if keeps the other bodies in arrival order at the front and returns end() when it
        // found no marker, which is what the next check detects.
        const auto markers = std::remove_if(bodies.begin(), bodies.end(), isMarker);
        EXPECT_NE(markers, bodies.end()) << "the marker request never arrived";
        bodies.erase(markers, bodies.end());
        return bodies;
    }
    void fill(const std::string& email, const std::string& feedback) {
        popup->emailBox()->setText(email);
        popup->feedbackBox()->setText(feedback);
    }
    static rapidjson::Document parse(const std::string& body) {
        rapidjson::Document doc;
        doc.Parse(body.c_str(), body.size());
        return doc;
    }

    FeedbackServer server;
};

TEST_F(PopupFeedbackTest, FromTheMenuTheFormPostsRatingZeroAndThanksThePlayer) {
    open("Main_Menu");
    EXPECT_EQ(popup->stage(), PopupRate::Stage::Form);
    // Quotes, a newline, a backslash and a tab each need escaping in JSON, so the exact comparison
    // after parsing covers the escaping.
    const std::string feedback = "Line one \"quoted\"\nline two\\ and a tab\t.";
    // Typed as the player types: a tap gives the box the keyboard.
    tap(*popup->emailBox());
    engine::director().injectText("player-without-at-sign");
    popup->feedbackBox()->setText(feedback);
    ASSERT_EQ(popup->emailBox()->text(), "player-without-at-sign");
    EXPECT_FALSE(PopupRate::VerifyEmail(popup->emailBox()->text())) << "but it is still sent";

    tap(*popup->sendButton());
    EXPECT_EQ(popup->stage(), PopupRate::Stage::ThankYou);
    EXPECT_TRUE(popup->wasSent());
    EXPECT_TRUE(popup->messageLabel()->isVisible());
    EXPECT_EQ(popup->messageLabel()->string(), PopupRate::kThankYouText);
    EXPECT_FALSE(popup->sendButton()->isVisible());
    EXPECT_FALSE(popup->emailBox()->isVisible());
    EXPECT_FALSE(popup->feedbackBox()->isVisible());
    EXPECT_FALSE(popup->formPanel()->isVisible());
    EXPECT_FALSE(popup->emailStrip()->isVisible());

    waitForRequests(1);
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(server.contentTypes()[0], "application/json; charset=utf-8");
    const auto doc = parse(bodies[0]);
    ASSERT_FALSE(doc.HasParseError()) << bodies[0];
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), 11u);
    EXPECT_EQ(doc["rating"].GetInt(), 0);
    EXPECT_EQ(std::string(doc["email"].GetString()), "player-without-at-sign");
    EXPECT_EQ(std::string(doc["feedback"].GetString()), feedback);
    // The service reads the fields in this order and layout, its two spaces included.
    std::vector<std::string> names;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it)
        names.emplace_back(it->name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"email", "rating", "feedback", "os", "osVersion",
                                               "device", "version", "timestamp", "country",
                                               "packageName", "projectName"}));
    // With a start position of 0, rfind() can match only at the front, so this is a starts-with
    // test on the raw text.
    EXPECT_EQ(
        bodies[0].rfind("{\"email\":\"player-without-at-sign\",\"rating\":0,\"feedback\":\"", 0),
        0u)
        << bodies[0];
    // Searched in the raw body because parsing would drop the space after the colon.
    EXPECT_NE(bodies[0].find("\",\"timestamp\": \"1700000000\",\"country\":\""), std::string::npos)
        << bodies[0];
    EXPECT_NE(bodies[0].find("\", \"projectName\":\""), std::string::npos) << bodies[0];

    // Thanked, then closed 1.5 s after the press.
    for (int i = 0; i < 120 && !popupGone(); ++i) frames(1);
    EXPECT_TRUE(popupGone());
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(TrackingManager::GetInstance()->GetCurrentSceneName(), "Main_Menu");
}

TEST_F(PopupFeedbackTest, ThreeStarsPostRatingThreeAfterMarkingRated) {
    open("Game_Over");
    tap(*popup->yesButton());
    frames(13);
    tap(*popup->star(3));
    // 45 frames are 0.75 s, past the half second between choosing a star and the form.
    frames(45);
    ASSERT_EQ(popup->stage(), PopupRate::Stage::Form);
    EXPECT_TRUE(engine::store().getBool("key_is_rated")) << "rated before anything is sent";
    fill("player@mail.example", "Three stars because the pieces are too big sometimes.");
    tap(*popup->sendButton());
    waitForRequests(1);
    const auto bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(parse(bodies[0])["rating"].GetInt(), 3);
}

TEST_F(PopupFeedbackTest, SecondPressPostsNothing) {
    open("Main_Menu");
    fill("player@mail.example", "first");
    engine::MenuItem& send = *popup->sendButton();
    // Calls the handler directly, since a second tap could miss a button that the first press has
    // hidden; the handler itself has to ignore the repeat.
    popup->sendFeedbackButtonWasClicked(send);
    popup->sendFeedbackButtonWasClicked(send);
    EXPECT_EQ(popup->stage(), PopupRate::Stage::ThankYou);
    const auto bodies = bodiesBeforeMarker();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(std::string(parse(bodies[0])["feedback"].GetString()), "first");
    for (int i = 0; i < 120 && !popupGone(); ++i) frames(1);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(PopupFeedbackTest, OfflineThanksAndClosesWithoutPosting) {
    open("Main_Menu");
    fill("player@mail.example", "offline words");
    setOnline(false);
    tap(*popup->sendButton());
    EXPECT_EQ(popup->stage(), PopupRate::Stage::ThankYou);
    EXPECT_FALSE(popup->wasSent());
    // The thanks holds true: the feedback waits in the outbox for a later start, once.
    tap(*popup->sendButton());
    const auto kept = FeedbackOutbox::shared().items();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].body.find("offline words"), std::string::npos);
    frames(85);  // closing starts 1.5 s after the press and takes 0.42 s
    EXPECT_FALSE(popupGone());
    // 85 frames are about 1.42 s and 125 about 2.08 s, on either side of the 1.92 s that waiting
    // and closing take together.
    frames(40);
    EXPECT_TRUE(popupGone());
    setOnline(true);
    // Coming back online does not post the kept item by itself: the marker arrives alone.
    EXPECT_TRUE(bodiesBeforeMarker().empty());
}

TEST_F(PopupFeedbackTest, AnEmptyFieldLeavesTheFormOpen) {
    open("Main_Menu");
    // Each pair leaves one field empty, so either one alone must block sending. The second round
    // reuses the form that the first left open.
    for (auto [email, feedback] : {std::pair<std::string, std::string>{"", "words"},
                                   std::pair<std::string, std::string>{"a@b.cd", ""}}) {
        fill(email, feedback);
        tap(*popup->sendButton());
        EXPECT_EQ(popup->stage(), PopupRate::Stage::Form);
        EXPECT_TRUE(popup->sendButton()->isVisible());
    }
    frames(120);
    EXPECT_FALSE(popupGone());
    EXPECT_TRUE(bodiesBeforeMarker().empty());
}

}  // namespace
}  // namespace app_test
