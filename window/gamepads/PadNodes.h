#pragma once
// The device nodes the pads are read from, watched so that the window's thread wakes when a pad
// has something to tell instead of polling it. The kernel gives every open file of an input
// device its own copy of the device's events, so draining the copy opened here takes nothing from
// SDL's. A pad without such a node (one SDL makes itself or reads through its raw HID driver, or
// a node the player may not open) is not watched, and is polled.
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

class PadNodes : public QObject {
    Q_OBJECT
public:
    // onChange: a watched pad has events waiting; they are drained from the copy here first.
    explicit PadNodes(std::function<void()> onChange);
    ~PadNodes() override;

    // Watches the nodes of the pads open now, by pad, and lets go of the pads that went; an empty
    // path is a pad SDL names no node for.
    void follow(const std::map<int, std::string>& nodes);
    // Whether every pad followed is watched, so that none of them needs polling.
    bool allWatched() const;
    // Stops or resumes the wakes; events that come meanwhile wake at the resumption.
    void setWaking(bool waking);
    // Throws away what the nodes hold: it was meant for another window.
    void drain();

private:
    struct Node {
        int file = -1;
        // Let go of later, as a node may go while its own wake is being handled.
        QSocketNotifier* notifier = nullptr;
        // Failed, as a node of a pad unplugged does: the pad is polled until SDL tells of its
        // going.
        bool lost = false;
        ~Node();
    };
    void readable(Node& node);
    // Reads what the node holds; a node that fails is lost.
    static void drain(Node& node);

    std::function<void()> m_onChange;
    // By pad: a node watched, or null where the pad is polled.
    std::map<int, std::unique_ptr<Node>> m_nodes;
    bool m_waking = true;
};
