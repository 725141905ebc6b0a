import { z } from "zod";
import { account, emailPattern, phonePattern, socialLinks } from "./account";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** A picture stored on the platform: only a web address, never a local preview. */
const pictureAddress = z
  .string()
  .trim()
  .regex(/^https?:\/\/\S+$/, "a picture is a web address");

export const updateUser = operation({
  group: "auth",
  name: "update-user",
  access: "account",
  body: z.object({
    /** The signed-in account's own id: an account edits only itself. */
    id: z.string().min(1),
    userData: z
      .object({
        description: z.string().max(2000),
        socialLinks,
        profilePicture: pictureAddress,
        email: z.string().trim().regex(emailPattern),
        phoneNumber: z.string().trim().regex(phonePattern),
      })
      .partial(),
  }),
  reply: envelope(account.extend({ phoneNumber: z.string(), description: z.string(), socialLinks })),
});

export const ownProfile = [updateUser] as const;
