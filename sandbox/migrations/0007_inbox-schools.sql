PRAGMA foreign_keys=OFF;--> statement-breakpoint
CREATE TABLE `__new_conversations` (
	`id` text PRIMARY KEY NOT NULL,
	`school_id` text NOT NULL,
	`person_id` text,
	`partner_school_id` text,
	`created_at` integer NOT NULL,
	FOREIGN KEY (`school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action,
	FOREIGN KEY (`person_id`) REFERENCES `people`(`id`) ON UPDATE no action ON DELETE cascade,
	FOREIGN KEY (`partner_school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action,
	CONSTRAINT "conversations_one_party" CHECK((person_id is null) <> (partner_school_id is null))
);
--> statement-breakpoint
INSERT INTO `__new_conversations`("id", "school_id", "person_id", "partner_school_id", "created_at") SELECT "id", "school_id", "person_id", NULL, "created_at" FROM `conversations`;--> statement-breakpoint
DROP TABLE `conversations`;--> statement-breakpoint
ALTER TABLE `__new_conversations` RENAME TO `conversations`;--> statement-breakpoint
PRAGMA foreign_keys=ON;--> statement-breakpoint
CREATE UNIQUE INDEX `conversations_school_person` ON `conversations` (`school_id`,`person_id`);--> statement-breakpoint
CREATE UNIQUE INDEX `conversations_school_partner` ON `conversations` (`school_id`,`partner_school_id`);--> statement-breakpoint
ALTER TABLE `messages` ADD `author_school_id` text REFERENCES schools(id);--> statement-breakpoint
UPDATE `messages` SET `author_school_id` = `school_id` WHERE `from_school` = 1;--> statement-breakpoint
ALTER TABLE `messages` DROP COLUMN `from_school`;