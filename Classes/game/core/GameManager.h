#pragma once

class AuthManager;
class ConnectionTestManager;
class Player;

// The root singleton. It creates the player and the account manager when it
// is made; the managers of ads, purchases, neighbours and connection tests
// join it as they are built.
class GameManager {
public:
    static GameManager* getInstance();
    // Ends the manager and the player, as a process end would (tests restart
    // the game with it).
    static void destroyInstance();

    Player* getPlayer() const { return m_player; }
    AuthManager* getAuthManager() const { return m_authManager; }

    // The account session is ready: marks it initialised and tells the
    // crash reporter the account id.
    void onAuthSessionInit();

    // Wall-clock second at which the current session started; -1 before the
    // first foreground step.
    int getSessionStartTime() const { return m_sessionStartTime; }
    // Recorded by the foreground hook on every return to the foreground.
    void setSessionStartTime();

    // True when at least 15 minutes of the engine clock have passed since the
    // last cloud save of this run (always true before the first one).
    bool canSyncBlob() const;
    void blobSynced();

    // ---- online services ----
    // The connection tests, once the experiments have arrived.
    void startConnectionRequest();
    ConnectionTestManager* getConnectionTestManager() const { return m_connectionTests; }

private:
    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Player* m_player = nullptr;
    AuthManager* m_authManager = nullptr;
    int m_sessionStartTime = -1;
    double m_lastBlobSyncSeconds = 0.0;
    ConnectionTestManager* m_connectionTests = nullptr;
};
