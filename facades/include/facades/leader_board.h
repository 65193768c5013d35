// Sign-in, score submission and the leaderboard screen, all on the host's game-services plug-in.
// Main thread, except onSignInCallback.
#pragma once

inline constexpr const char* kEventPlayServicesSignInSuccess = "playservices_signin_success";

class LeaderBoard {
public:
    // Starts a sign-in when online and not signed in yet.
    static void authenticate();
    static bool isSignedIn();
    // Submits when online and signed in; either way stores (and flushes) whether it did, under
    // "key_leaderboard_send_score_success".
    static void sendScore(int score);
    static int getOnlineScore();  // -1 when not signed in
    // Offline: a message box. Signed in: the host's leaderboard. Otherwise: a sign-in.
    static void showLeaderBoard();

    // Whether the last submission reached the host.
    static bool mIsSentSuccess;

    LeaderBoard() = delete;
};

// The host calls this (through the exported native callback) on a thread of its own. A success
// posts the custom event "playservices_signin_success" to the main thread; a failure does nothing.
void onSignInCallback(bool success);
