// The page's side of the shell: commands as script messages with a reply, events through a
// listener table that the shell calls into. The shell runs this once, in the top frame of the
// private origin, with `native` holding the per-launch secret that every call must carry.
(bridge, native) => {
  const handler = window.webkit.messageHandlers[native.handler];
  // Taken now, before any page script runs, so a page cannot swap them underneath the bridge.
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;

  /** Calls a command; resolves to its reply, rejects with its failure text. */
  bridge.invoke = async (cmd, args = {}) => {
    const text = await post(stringify({ secret: native.secret, cmd, args }));
    const reply = parse(text);
    if (Object.hasOwn(reply, "error")) throw reply.error;
    return reply.ok;
  };

  /** event name -> Set of { handler, id }; an entry is live before the shell knows its id. */
  const listeners = new Map();

  Object.defineProperty(window, "__KELTO_EVENT__", {
    value: (event, payload) => {
      const table = listeners.get(event);
      if (!table) return;
      for (const entry of [...table]) {
        try {
          entry.handler({ event, id: entry.id, payload });
        } catch (error) {
          console.error(error);
        }
      }
    },
  });

  /** Listens to an event from any source; resolves to the function that stops listening. */
  bridge.listen = async (event, handler) => {
    let table = listeners.get(event);
    if (!table) {
      table = new Set();
      listeners.set(event, table);
    }
    // Entered first, so an event sent while the shell's answer is on its way is not lost.
    const entry = { handler, id: null };
    table.add(entry);
    try {
      entry.id = await bridge.invoke("event|listen", { event });
    } catch (error) {
      table.delete(entry);
      throw error;
    }
    return () => {
      if (!table.delete(entry)) return;
      bridge.invoke("event|unlisten", { event, eventId: entry.id }).catch(() => {});
    };
  };

  const windowQueries = [
    "title",
    "theme",
    "inner_size",
    "outer_size",
    "inner_position",
    "outer_position",
    "scale_factor",
    "current_monitor",
    "primary_monitor",
    "available_monitors",
    "cursor_position",
    "activity_name",
    "scene_identifier",
    "is_always_on_top",
    "is_closable",
    "is_decorated",
    "is_enabled",
    "is_focused",
    "is_fullscreen",
    "is_maximizable",
    "is_maximized",
    "is_minimizable",
    "is_minimized",
    "is_resizable",
    "is_visible",
    "internal_toggle_maximize",
  ];
  const camelCase = (name) => name.replace(/_([a-z])/g, (_, letter) => letter.toUpperCase());

  /** The window this page runs in: its read-only queries and the request for attention. */
  bridge.currentWindow = () => {
    const label = native.label;
    const call = (command, args = {}) => bridge.invoke(`window|${command}`, { ...args, label });
    const current = { label };
    for (const query of windowQueries) current[camelCase(query)] = () => call(query);
    current.monitorFromPoint = (x, y) => call("monitor_from_point", { x, y });
    /** kind: "informational" (the default), "critical", or null to withdraw the request. */
    current.requestUserAttention = (kind = "informational") => call("request_user_attention", { kind });
    return Object.freeze(current);
  };
};
