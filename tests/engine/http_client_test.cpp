// The HTTP client against a loopback server of the test's own: good replies, every kind of
// bad one, refused addresses, many at once, cancelling; and how long a step takes meanwhile.
#include "engine/net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "tests/engine/loopback_server.h"

namespace {

using testing::HasSubstr;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Routes for every case; each test starts its own server with all of them.
class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    httplib::Server& s = net.server;
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    s.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status page", "text/plain");
    });
    s.Get(R"(/echo/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      net.nap(20);  // long enough for the requests to overlap
      res.set_content("echo " + std::string(req.matches[1]), "text/plain");
    });
    // 1 MiB announced up front.
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, 'x'), "application/octet-stream");
    });
    // No length, never ends: only the client's own count can stop it.
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(16 * 1024, 'y');
        return !net.stopping && sink.write(chunk.data(), chunk.size());
      });
    });
    // One byte a second.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        return net.nap(1000) && sink.write("z", 1);
      });
    });
    // Fast enough to pass the low-speed limit, but never done.
    s.Get("/steady", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(2048, 's');
        return net.nap(50) && sink.write(chunk.data(), chunk.size());
      });
    });
    s.Get("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/moved",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    // Promises 1000 bytes, sends 10, hangs up.
    s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write("0123456789", 10);
                                 return false;
                               });
    });
    ASSERT_TRUE(net.start());
  }

  struct Outcome {
    bool called = false;
    int calls = 0;
    engine::HttpResponse response;
  };

  engine::HttpCallback record(Outcome& out) {
    return [&out](engine::HttpResponse&& r) {
      out.called = true;
      ++out.calls;
      out.response = std::move(r);
    };
  }

  // Steps until nothing is pending or `limit` seconds pass; keeps the longest step.
  void run(engine::HttpClient& client, double limit = 10) {
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    while (client.pending() > 0 && Clock::now() < end) {
      const auto t0 = Clock::now();
      client.step();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      longestStepMs = std::max(longestStepMs, ms);
      ++steps;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The figure for the report: printed, never asserted.
  void reportSteps(const char* what) const {
    std::printf("[ step time ] %s: longest step %.3f ms over %d steps\n", what, longestStepMs,
                steps);
  }

  testing_net::LoopbackServer net;
  double longestStepMs = 0;
  int steps = 0;
};

TEST_F(HttpClientTest, AGoodReplyBringsStatusBodyAndFinalAddress) {
  engine::HttpClient client;
  Outcome plain, moved, agent;
  client.get(net.url("/hello"), {}, record(plain));
  client.get(net.url("/moved"), {}, record(moved));
  client.get(net.url("/agent"), {}, record(agent));
  run(client);
  ASSERT_TRUE(plain.called);
  EXPECT_TRUE(plain.response.ok()) << plain.response.error;
  EXPECT_EQ(plain.response.status, 200);
  EXPECT_EQ(plain.response.text(), "hello world");
  EXPECT_EQ(plain.response.finalUrl, net.url("/hello"));
  EXPECT_TRUE(moved.response.ok()) << moved.response.error;
  EXPECT_EQ(moved.response.text(), "hello world");
  EXPECT_EQ(moved.response.finalUrl, net.url("/hello"));
  EXPECT_EQ(agent.response.text(), engine::HttpClient::kUserAgent);
}

TEST_F(HttpClientTest, TheCallbackNeverRunsInsideGet) {
  engine::HttpClient client;
  Outcome good, refused;
  client.get(net.url("/hello"), {}, record(good));
  client.get("ftp://127.0.0.1/x", {}, record(refused));
  EXPECT_FALSE(good.called);
  EXPECT_FALSE(refused.called);
  EXPECT_EQ(client.pending(), 2u);
  run(client);
  EXPECT_EQ(good.calls, 1);
  EXPECT_EQ(refused.calls, 1);
}

// Every way a reply can go wrong ends in one callback with a status and a readable reason,
// no body, and a NET line naming the address.
TEST_F(HttpClientTest, BadRepliesEndInAClearError) {
  constexpr long kAnyStatus = -1;
  struct Case {
    std::string name, path;
    engine::HttpOptions options;
    long status;
    std::string error;
  };
  engine::HttpOptions capped;
  capped.maxBodyBytes = 64 * 1024;
  engine::HttpOptions fewRedirects;
  fewRedirects.maxRedirects = 3;
  engine::HttpOptions quick;
  quick.totalTimeout = 1;
  const std::vector<Case> cases = {
      {"not found", "/status/404", {}, 404, "HTTP 404"},
      {"server error", "/status/500", {}, 500, "HTTP 500"},
      {"over the cap, length announced", "/big", capped, 200, "reply longer than 65536 bytes"},
      {"over the cap, no length", "/endless", capped, 200, "reply longer than 65536 bytes"},
      {"redirect loop", "/loop", fewRedirects, 302, "redirects"},
      {"redirect to file://", "/to-file", {}, 302, "Unsupported protocol"},
      {"dropped connection", "/drop", {}, 200, "closed"},
      // The time-out may fall before the headers arrive or after: any status.
      {"never done", "/steady", quick, kAnyStatus, "timed out after"},
  };
  engine::HttpClient client;
  std::map<std::string, Outcome> outcomes;
  testing::internal::CaptureStderr();
  for (const Case& c : cases) client.get(net.url(c.path), c.options, record(outcomes[c.name]));
  run(client);
  const std::string log = testing::internal::GetCapturedStderr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome& o = outcomes[c.name];
    ASSERT_EQ(o.calls, 1);
    EXPECT_FALSE(o.response.ok());
    if (c.status != kAnyStatus) {
      EXPECT_EQ(o.response.status, c.status);
    }
    EXPECT_THAT(o.response.error, HasSubstr(c.error));
    if (c.status < 400) {
      EXPECT_TRUE(o.response.body.empty());
    }
    EXPECT_THAT(log, HasSubstr("NET: error: GET " + net.url(c.path) + " failed: "));
  }
  reportSteps("bad replies");
}

TEST_F(HttpClientTest, ANoServerAddressFailsToConnect) {
  int port;
  {
    testing_net::LoopbackServer gone;
    ASSERT_TRUE(gone.start());
    port = gone.port();
  }
  engine::HttpClient client;
  Outcome o;
  client.get("http://127.0.0.1:" + std::to_string(port) + "/x", {}, record(o));
  run(client);
  ASSERT_TRUE(o.called);
  EXPECT_EQ(o.response.status, 0);
  EXPECT_THAT(o.response.error, HasSubstr("connect"));
}

// A server that sends a byte a second is dropped by the low-speed limit long before the
// total time-out, and the frame loop never waits on it.
TEST_F(HttpClientTest, AOneByteASecondServerIsDroppedWhileStepsStayFast) {
  engine::HttpOptions o;
  o.lowSpeedBytes = 100;
  o.lowSpeedSeconds = 1;
  o.totalTimeout = 30;
  engine::HttpClient client;
  Outcome slow;
  const auto t0 = Clock::now();
  client.get(net.url("/trickle"), o, record(slow));
  run(client, 10);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  ASSERT_TRUE(slow.called);
  EXPECT_THAT(slow.response.error, HasSubstr("too slow"));
  EXPECT_TRUE(slow.response.body.empty());
  std::printf("[ step time ] trickle dropped after %.2f s\n", seconds);
  reportSteps("one byte a second");
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAndHttpsAreRefusedWithoutARequest) {
  const std::vector<std::string> refused = {
      "file:///etc/passwd",
      "ftp://127.0.0.1:" + std::to_string(net.port()) + "/x",
      "gopher://127.0.0.1:" + std::to_string(net.port()) + "/",
      "market://details?id=com.norvane.bowrider",
      "javascript:alert(1)",
      "127.0.0.1:" + std::to_string(net.port()) + "/hello",
      "/hello",
      "",
      "http://",
      "http://127.0.0.1:" + std::to_string(net.port()) + "/a b",
      std::string("http://127.0.0.1/\0x", 19),
      "http://127.0.0.1/" + std::string(9000, 'a'),
  };
  engine::HttpClient client;
  std::vector<Outcome> outcomes(refused.size());
  for (size_t i = 0; i < refused.size(); ++i) client.get(refused[i], {}, record(outcomes[i]));
  client.step();
  for (size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(refused[i].substr(0, 60));
    EXPECT_EQ(outcomes[i].calls, 1);
    EXPECT_THAT(outcomes[i].response.error, HasSubstr("refused"));
    EXPECT_TRUE(outcomes[i].response.body.empty());
  }
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_EQ(net.hits, 0);

  // The scheme is not case-sensitive: these are fetched.
  Outcome upper;
  client.get("HTTP://127.0.0.1:" + std::to_string(net.port()) + "/hello", {}, record(upper));
  run(client);
  EXPECT_TRUE(upper.response.ok()) << upper.response.error;
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachAnswerOnce) {
  constexpr int kRequests = 40;
  engine::HttpClient client;
  std::vector<Outcome> outcomes(kRequests);
  std::vector<engine::HttpRequestId> ids;
  for (int i = 0; i < kRequests; ++i)
    ids.push_back(client.get(net.url("/echo/" + std::to_string(i)), {}, record(outcomes[i])));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids.front(), 1u);
  run(client);
  for (int i = 0; i < kRequests; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].calls, 1);
    EXPECT_EQ(outcomes[i].response.text(), "echo " + std::to_string(i));
  }
  EXPECT_EQ(net.hits, kRequests);
  reportSteps("40 at once");
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  engine::HttpClient client;
  Outcome running, queued, refused, ended, fromCallback, first;
  const auto slow = client.get(net.url("/trickle"), {}, record(running));
  const auto refusedId = client.get("ftp://x/y", {}, record(refused));
  std::vector<engine::HttpRequestId> fillers;
  for (size_t i = 0; i < engine::HttpClient::kMaxRunning; ++i)
    fillers.push_back(client.get(net.url("/trickle"), {}, nullptr));
  const auto queuedId = client.get(net.url("/hello"), {}, record(queued));
  // A callback may cancel another request whose reply has come in the same step.
  engine::HttpRequestId second = 0;
  client.get(net.url("/hello"), {}, [&](engine::HttpResponse&& r) {
    record(first)(std::move(r));
    fromCallback.called = client.cancel(second);
  });
  second = client.get(net.url("/hello"), {}, record(ended));

  EXPECT_TRUE(client.cancel(refusedId));
  EXPECT_TRUE(client.cancel(queuedId));
  EXPECT_TRUE(client.cancel(slow));
  EXPECT_FALSE(client.cancel(slow));
  EXPECT_FALSE(client.cancel(9999));
  for (auto id : fillers) client.cancel(id);
  run(client);
  EXPECT_FALSE(running.called);
  EXPECT_FALSE(refused.called);
  EXPECT_FALSE(queued.called);
  EXPECT_TRUE(first.called);
  // Either the second was cancelled before its callback, or it had already been delivered.
  EXPECT_NE(fromCallback.called, ended.called);
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, ADownloadToAFileAppearsOnlyWhenComplete) {
  const fs::path folder =
      fs::temp_directory_path() / ("bowrider-http-" + std::to_string(::getpid()) + "-" +
                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  const fs::path good = folder / "nested" / "hello.txt";
  const fs::path missing = folder / "missing.txt";
  const fs::path kept = folder / "kept.bin";
  fs::create_directories(folder);
  std::ofstream(kept) << "old";

  engine::HttpClient client;
  Outcome ok, notFound, tooLong;
  engine::HttpOptions o;
  o.toFile = good;
  client.get(net.url("/hello"), o, record(ok));
  o.toFile = missing;
  client.get(net.url("/status/404"), o, record(notFound));
  o.toFile = kept;
  o.maxBodyBytes = 1000;
  client.get(net.url("/endless"), o, record(tooLong));
  run(client);

  EXPECT_TRUE(ok.response.ok()) << ok.response.error;
  EXPECT_EQ(ok.response.file, good);
  EXPECT_TRUE(ok.response.body.empty());
  std::ifstream in(good);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello world");
  EXPECT_FALSE(notFound.response.ok());
  EXPECT_FALSE(notFound.response.file);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(tooLong.response.ok());
  std::ifstream old(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
  // No temporary file is left behind by any of them.
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"hello.txt", "kept.bin"}));
  fs::remove_all(folder);
}

TEST(HttpLogging, LoggedAddressesCarryNoSecrets) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://user:pass@cdn.example.com:8443/a/b.txt?key=SECRET#frag",
       "https://cdn.example.com:8443/a/b.txt?..."},
      {"http://127.0.0.1:9/json/", "http://127.0.0.1:9/json/"},
      {"http://host?token=x", "http://host?..."},
      {"ftp://a@b/c", "ftp://b/c"},
      {"no scheme?x=1", "no scheme?..."},
      {"http://h/\n\x01", "http://h/??"},
  };
  for (const auto& [url, logged] : cases) EXPECT_EQ(engine::loggableUrl(url), logged) << url;
  EXPECT_EQ(engine::loggableUrl("http://h/" + std::string(500, 'a')).size(), 200u);
}

}  // namespace
