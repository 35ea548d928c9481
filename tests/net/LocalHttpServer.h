// A tiny HTTP server for tests: listens on 127.0.0.1 on a free port and
// answers each GET from a table of paths (any other path gets 404). Serves
// one connection at a time on its own thread until destroyed.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// The test thread calls Set, Url and requests while the worker thread answers. The mutex guards
// the table, and the stop flag and the counter are atomic. The socket and the port are set before
// the thread starts and do not change while it runs.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    LocalHttpServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port; getsockname below reads the number that Url
        // needs.
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, when the socket already listens. A client may connect as soon as the
        // constructor returns, since the kernel queues it until the thread accepts.
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // Flag, join, then close: closing first would leave the thread polling a descriptor number
        // that could already belong to something else.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    // Replaces an earlier reply for the same path. The whole request target is compared, so a
    // query string is part of the key.
    void Set(const std::string& path, Reply reply) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int requests() const { return m_requests; }

    // A port on which nothing listens (it was free a moment ago).
    static int ClosedPort() {
        // Bound and closed without ever listening, so a connection to it is refused as long as
        // nobody else takes the port.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The 20 ms wait lets an idle loop look at m_stop again; a timeout and an error both
            // just go round.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0) continue;
            Answer(c);
            ::close(c);
        }
    }
    void Answer(int c) {
        std::string request;
        char buf[1024];
        // The request may arrive in pieces, even with the blank line split between two reads, so
        // the collected text is searched each time.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            // A client that stays silent for 2 seconds is dropped without a reply, as it would
            // otherwise block the only thread.
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
        // Counted once the headers are complete, before the lookup, so requests answered with 404
        // count too.
        ++m_requests;
        // For "GET /x HTTP/1.1" the first space is at 3, so the path starts at 4; the next space
        // is at 6, which leaves the two characters "/x".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Reply reply{404, "not found"};
        {
            std::lock_guard lock(m_mutex);
            // Copied under the lock, so a slow send below does not hold up Set.
            if (auto it = m_replies.find(path); it != m_replies.end()) reply = it->second;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status < 400 ? " OK" : " Error") +
                                 "\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        const std::string all = head + reply.body;
        size_t sent = 0;
        while (sent < all.size()) {
            // One call may take only part of the data, hence the loop. With MSG_NOSIGNAL a client
            // that has hung up gives an error here, where SIGPIPE would end the whole test
            // process.
            const ssize_t n = ::send(c, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::thread m_thread;
};
