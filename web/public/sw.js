// The web-push service worker of the web build: it shows the platform's notifications and brings a
// window to the page a notification is about. The desktop build never registers it.

/** The message's data as the platform sends it: JSON, else its text as the body. */
function pushContent(data) {
  if (!data) return {};
  try {
    const parsed = data.json();
    return parsed !== null && typeof parsed === "object" ? parsed : { body: String(parsed) };
  } catch {
    return { body: data.text() || "" };
  }
}

self.addEventListener("push", (event) => {
  const content = pushContent(event.data);
  event.waitUntil(
    self.registration.showNotification(content.title || "Kelto", {
      body: content.body || "",
      icon: content.icon || "/favicon-32x32.png",
      badge: "/favicon-16x16.png",
      data: { url: content.url || "/" },
    }),
  );
});

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  const url = event.notification.data?.url || "/";
  event.waitUntil(
    self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((windows) => {
      const open = windows.find((client) => client.url.includes(url));
      if (open) return open.focus();
      if (self.clients.openWindow) return self.clients.openWindow(url);
      return undefined;
    }),
  );
});
