#pragma once

class Player;

// ---- start-up and app lifecycle: the managers the root singleton holds ----
class AuthManager;
class ConnectionTestManager;
class NeighborManager;
class PurchaseManager;
class QadeManager;

// The root singleton. It creates the player and then the managers of
// neighbours, accounts, ads, purchases and connection tests (null until their
// services are built), runs the session bookkeeping of cold and warm starts
// and owns the time of the last cloud save.
class GameManager {
public:
    static GameManager* getInstance();
    // Ends the manager and the player, as a process end would (tests restart
    // the game with it).
    static void destroyInstance();

    Player* getPlayer() const { return m_player; }

    // Wall-clock second at which the current session started; -1 before the
    // first foreground step.
    int getSessionStartTime() const { return m_sessionStartTime; }
    // Recorded by the foreground hook on every return to the foreground.
    void setSessionStartTime();

    // True when at least 15 minutes of the engine clock have passed since the
    // last cloud save of this run (always true before the first one).
    bool canSyncBlob() const;
    void blobSynced();

    // ---- start-up and app lifecycle ----
    NeighborManager* getNeighborManager() const { return m_neighborManager; }
    // The account, banner and purchase managers made with the root (null
    // where start-up made none); each answers its singleton as it is now,
    // which a restart of that service may have made anew.
    AuthManager* getAuthManager() const;
    QadeManager* getQadeManager() const;
    PurchaseManager* getPurchaseManager() const;
    ConnectionTestManager* getConnectionTestManager() const { return m_connectionTestManager; }

    // Session bookkeeping of a cold start.
    void initSession();
    // The account manager calls it once a session start has finished.
    void onAuthSessionInit();
    // The visit analytics of a foreground entry, by how the app was opened.
    void trackVisit();
    // First-run bookkeeping, then the launch scene as the first scene.
    void handleInitialPlayerAction(Player* player);
    void onAppEnteringForeground(bool coldStart);
    void onAppEnteringBackground(bool coldClose);
    // The experiment manager calls it once experiments have arrived.
    void startConnectionRequest();

private:
    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    Player* m_player = nullptr;
    int m_sessionStartTime = -1;
    double m_lastBlobSyncSeconds = 0.0;

    // ---- start-up and app lifecycle ----
    NeighborManager* m_neighborManager = nullptr;
    AuthManager* m_authManager = nullptr;
    QadeManager* m_qadeManager = nullptr;
    PurchaseManager* m_purchaseManager = nullptr;
    ConnectionTestManager* m_connectionTestManager = nullptr;
};
