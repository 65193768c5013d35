// Sign-in, score submission and the leaderboard screen, all on the host's game-services plug-in.
#pragma once

class LeaderBoard {
public:
    static void authenticate();
    static bool isSignedIn();
    static void sendScore(int score);
    static int getOnlineScore();  // -1 when not signed in
    static void showLeaderBoard();

    static bool mIsSentSuccess;
};

// The host calls this (through the exported native callback) on a thread of its own.
void onSignInCallback(bool success);
