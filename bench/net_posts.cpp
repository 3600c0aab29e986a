// 1,000 form posts in flight at once against the loopback sandbox: WebRequest (its multi handle,
// header parsing, handlers) against libcurl used well, posting the same bodies with the same
// connection limit in the same run: a multi loop given all the posts at once, and one that keeps a
// window of 64 transfers in flight, reusing each finished easy handle (and so its connection) for
// the next post. WebRequest never sends a post on a kept-alive connection (libcurl would send it
// again if that connection turned out dead), so both loops ask for a fresh connection per post too:
// the same guarantee, the same work. The first loop also runs reusing connections, for the record.
// Goal: WebRequest completes at least 0.9 as many per second as the better of the two.
// Then the frames a player runs while a script sends 1,000 posts in one frame and waits for them:
// goal, no frame over 5 ms (each repetition reports the median of its runs' worst frames).

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "sandbox/Sandbox.h"

namespace {

constexpr int kPosts = 1000;
constexpr long kMaxHostConnections = 8;  // what WebRequest's multi handle uses
constexpr int kWaitMs = 1;
constexpr int kWindow = 64;

sandbox::Sandbox* server = nullptr;

std::string PostUrl() { return server->BaseUrl() + "/post"; }

engine::WebForm FormFor(int i) {
  engine::WebForm form;
  form.AddField("session", "0123456789abcdef0123456789abcdef");
  form.AddField("item", "item-" + std::to_string(i));
  form.AddField("count", i);
  return form;
}

void BM_WebRequestPosts(benchmark::State& state) {
  const std::string url = PostUrl();
  for (auto _ : state) {
    std::vector<engine::WebRequest> requests;
    requests.reserve(kPosts);
    for (int i = 0; i < kPosts; ++i) {
      requests.push_back(engine::WebRequest::Post(url, FormFor(i)));
      requests.back().SendWebRequest();
    }
    while (engine::WebRequest::InFlightCount() > 0) engine::WebRequest::PollAll(kWaitMs);
    for (const auto& request : requests) {
      if (request.result() != engine::WebRequestResult::Success) {
        state.SkipWithError(("post failed: " + request.error()).c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
}

struct PlainPost {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string reply;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Points `easy` at the post's body; the headers are the caller's.
void SetUpPost(CURL* easy, const std::string& url, PlainPost& post, curl_slist* headers, bool fresh = true) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post.body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &post.reply);
}

curl_slist* PostHeaders() {
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  return curl_slist_append(headers, "Expect:");
}

void PlainCurlMultiPosts(benchmark::State& state, bool fresh) {
  const std::string url = PostUrl();
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
  for (auto _ : state) {
    std::vector<PlainPost> posts(kPosts);
    for (int i = 0; i < kPosts; ++i) {
      PlainPost& post = posts[i];
      post.body = FormFor(i).Encode();
      post.easy = curl_easy_init();
      post.headers = PostHeaders();
      SetUpPost(post.easy, url, post, post.headers, fresh);
      curl_multi_add_handle(multi, post.easy);
    }
    int running = kPosts;
    int failed = 0;
    while (running > 0) {
      curl_multi_poll(multi, nullptr, 0, kWaitMs, nullptr);
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        if (message->data.result != CURLE_OK) ++failed;
        curl_multi_remove_handle(multi, message->easy_handle);
      }
    }
    for (PlainPost& post : posts) {
      curl_easy_cleanup(post.easy);
      curl_slist_free_all(post.headers);
    }
    if (failed > 0) {
      state.SkipWithError("plain posts failed");
      break;
    }
  }
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kPosts);
}

void BM_PlainCurlMultiPosts(benchmark::State& state) { PlainCurlMultiPosts(state, true); }
void BM_PlainCurlMultiPostsReusing(benchmark::State& state) { PlainCurlMultiPosts(state, false); }

void BM_PlainCurlWindowPosts(benchmark::State& state) {
  const std::string url = PostUrl();
  CURLM* multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
  curl_slist* headers = PostHeaders();
  std::vector<CURL*> handles(kWindow);
  for (CURL*& easy : handles) easy = curl_easy_init();
  for (auto _ : state) {
    std::vector<PlainPost> posts(kPosts);
    int next = 0;
    auto start = [&](CURL* easy) {
      PlainPost& post = posts[next];
      post.body = FormFor(next).Encode();
      SetUpPost(easy, url, post, headers);
      curl_multi_add_handle(multi, easy);
      ++next;
    };
    for (CURL* easy : handles) start(easy);
    int running = kWindow;
    int done = 0;
    int failed = 0;
    while (done < kPosts) {
      curl_multi_poll(multi, nullptr, 0, kWaitMs, nullptr);
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        if (message->data.result != CURLE_OK) ++failed;
        CURL* easy = message->easy_handle;
        curl_multi_remove_handle(multi, easy);
        ++done;
        if (next < kPosts) start(easy);
      }
    }
    if (failed > 0) {
      state.SkipWithError("plain posts failed");
      break;
    }
  }
  for (CURL* easy : handles) curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kPosts);
}

// Sends its posts in its first Update, as a screen that fires many requests at once does.
struct Poster : engine::MonoBehaviour {
  std::string url;
  std::vector<engine::WebRequest>* requests = nullptr;
  void Update() override {
    if (!requests->empty()) return;
    requests->reserve(kPosts);
    for (int i = 0; i < kPosts; ++i) {
      requests->push_back(engine::WebRequest::Post(url, FormFor(i)));
      requests->back().SendWebRequest();
    }
  }
};

void BM_FramesWithPostsInFlight(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string url = PostUrl();
  std::vector<double> runWorstMs;  // each run's worst frame
  long frames = 0;
  for (auto _ : state) {
    double worstMs = 0;
    engine::Player player;  // the deterministic clock: frames run back to back
    std::vector<engine::WebRequest> requests;
    auto* poster = engine::GameObject::Create("poster")->AddComponent<Poster>();
    poster->url = url;
    poster->requests = &requests;
    const auto start = Clock::now();
    do {
      const auto before = Clock::now();
      player.Frame();
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
      ++frames;
    } while (engine::WebRequest::InFlightCount() > 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    runWorstMs.push_back(worstMs);
    for (const auto& request : requests) {
      if (request.result() != engine::WebRequestResult::Success) {
        state.SkipWithError(("post failed: " + request.error()).c_str());
        return;
      }
    }
  }
  state.counters["worst_frame_ms"] = bench_support::Spread::Of(runWorstMs).median;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WebRequestPosts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlMultiPosts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlWindowPosts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCurlMultiPostsReusing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesWithPostsInFlight)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetEcho(false);
  sandbox::Sandbox sandboxServer;
  sandboxServer.Route("POST", "/post", [](const sandbox::Request& request, sandbox::Documents&) {
    return sandbox::Reply::Json({{"success", true}, {"item", *request.Field("item")}});
  });
  if (!sandboxServer.Start()) {
    std::fprintf(stderr, "net_posts: the sandbox cannot listen\n");
    return 1;
  }
  server = &sandboxServer;
  // Time ratio plain / WebRequest is WebRequest's rate over the plain loop's; the goal is judged
  // against the faster of the two plain loops in each repetition.
  const int result = bench_support::RunWithRatios(
      argc, argv,
      {{"WebRequest posts per second / libcurl, all at once", "BM_PlainCurlMultiPosts/real_time",
        "BM_WebRequestPosts/real_time", 0, false},
       {"WebRequest posts per second / libcurl, 64 in flight", "BM_PlainCurlWindowPosts/real_time",
        "BM_WebRequestPosts/real_time", 0, false},
       {"WebRequest posts per second / the better libcurl loop", "BM_PlainCurlMultiPosts/real_time",
        "BM_WebRequestPosts/real_time", 0.9, false, "", "BM_PlainCurlWindowPosts/real_time"},
       {"WebRequest posts per second / libcurl reusing connections", "BM_PlainCurlMultiPostsReusing/real_time",
        "BM_WebRequestPosts/real_time", 0, false}},
      {},
      {{"worst frame with 1,000 posts in flight", "BM_FramesWithPostsInFlight/manual_time", "worst_frame_ms",
        5.0}});
  server = nullptr;
  return result;
}
