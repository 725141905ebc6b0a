CREATE TABLE `homework_submissions` (
	`id` text PRIMARY KEY NOT NULL,
	`school_id` text NOT NULL,
	`post_id` text NOT NULL,
	`student_id` text NOT NULL,
	`note` text,
	`attachments` text NOT NULL,
	`response` text,
	`created_at` integer NOT NULL,
	FOREIGN KEY (`school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action,
	FOREIGN KEY (`post_id`) REFERENCES `posts`(`id`) ON UPDATE no action ON DELETE cascade,
	FOREIGN KEY (`student_id`) REFERENCES `people`(`id`) ON UPDATE no action ON DELETE cascade
);
--> statement-breakpoint
CREATE INDEX `homework_submissions_post` ON `homework_submissions` (`post_id`,`created_at`);--> statement-breakpoint
PRAGMA foreign_keys=OFF;--> statement-breakpoint
CREATE TABLE `__new_post_choices` (
	`school_id` text NOT NULL,
	`post_id` text NOT NULL,
	`option_id` text NOT NULL,
	`person_id` text NOT NULL,
	`created_at` integer NOT NULL,
	PRIMARY KEY(`post_id`, `person_id`),
	FOREIGN KEY (`school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action,
	FOREIGN KEY (`post_id`) REFERENCES `posts`(`id`) ON UPDATE no action ON DELETE cascade,
	FOREIGN KEY (`option_id`) REFERENCES `post_options`(`id`) ON UPDATE no action ON DELETE cascade
);
--> statement-breakpoint
INSERT INTO `__new_post_choices`("school_id", "post_id", "option_id", "person_id", "created_at") SELECT "school_id", "post_id", "option_id", "person_id", "created_at" FROM `post_choices`;--> statement-breakpoint
DROP TABLE `post_choices`;--> statement-breakpoint
ALTER TABLE `__new_post_choices` RENAME TO `post_choices`;--> statement-breakpoint
PRAGMA foreign_keys=ON;