// The page's fetch over the shell's native one: the same URL, method, headers and body, answered
// with a real Response whose body streams from the shell. Failures reach the caller unchanged.
(bridge) => {
  // Taken now, before any page script runs.
  const { Request, Response, Headers, ReadableStream, DOMException, atob, btoa } = window;
  const fromCharCode = String.fromCharCode;
  const nullBodyStatuses = [204, 205, 304];

  const encode = (bytes) => {
    let text = "";
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  };
  const decode = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; at++) bytes[at] = binary.charCodeAt(at);
    return bytes;
  };
  const quietly = (cmd, rid) => bridge.invoke(cmd, { rid }).catch(() => {});
  // A body that nobody reads to the end would stay in the shell: it goes with its stream.
  const unread = new FinalizationRegistry((rid) => quietly("fetch|cancel_body", rid));
  const abortError = (signal) =>
    signal.reason ?? new DOMException("The operation was aborted.", "AbortError");

  bridge.fetch = async (input, init) => {
    const request = new Request(input, init);
    const { signal } = request;
    if (signal.aborted) throw abortError(signal);
    // A Request keeps some headers to itself (Cookie among them); the page's own list wins.
    const headers = new Headers(request.headers);
    for (const [name, value] of new Headers(init?.headers)) headers.set(name, value);
    const bytes = new Uint8Array(await request.arrayBuffer());
    const hasBody = request.method !== "GET" && request.method !== "HEAD";

    const rid = await bridge.invoke("fetch|fetch", {
      method: request.method,
      url: request.url,
      headers: [...headers],
      body: hasBody ? encode(bytes) : null,
    });
    let bodyController = null;
    const aborted = new Promise((_, reject) => {
      const abort = () => {
        quietly("fetch|cancel", rid);
        reject(abortError(signal));
        bodyController?.error(abortError(signal));
      };
      if (signal.aborted) abort();
      else signal.addEventListener("abort", abort, { once: true });
    });
    aborted.catch(() => {});
    const sent = bridge.invoke("fetch|send", { rid });
    // The first read goes with the send: the shell answers it once bytes arrive, so a small reply
    // reaches the page in the same wait as its head rather than one round trip later.
    let firstRead = request.method === "HEAD" ? null : bridge.invoke("fetch|read_body", { rid });
    firstRead?.catch(() => {});
    const head = await Promise.race([sent, aborted]);

    let body = null;
    if (request.method === "HEAD" || nullBodyStatuses.includes(head.status)) {
      quietly("fetch|cancel_body", rid);
    } else {
      body = new ReadableStream({
        start(controller) {
          bodyController = controller;
        },
        async pull(controller) {
          const read = firstRead ?? bridge.invoke("fetch|read_body", { rid });
          firstRead = null;
          const { chunk, done } = await read;
          if (chunk) controller.enqueue(decode(chunk));
          if (done) controller.close();
        },
        cancel: () => quietly("fetch|cancel_body", rid),
      });
      unread.register(body, rid);
    }
    const response = new Response(body, {
      status: head.status,
      statusText: head.statusText,
      headers: head.headers,
    });
    Object.defineProperty(response, "url", { value: head.url });
    return response;
  };
};
